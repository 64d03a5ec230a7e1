/*
 * Fills the two per-kind message tables, in TLemmaMatchStopOptions order, and builds a kind's file
 * message by loading its catalogue string and putting the file name in place of "%s".
 */
#include "search/Lemmastopmatchtypes.h"

#include "messages/Generalruntime2const.h"

namespace Lemmastopmatchtypes {

using namespace Generalruntime2const;

const Message_catalogue::TResourceString LemmaMatchStopnames_of_processes[kLemmaMatchStopKinds] = {
    VTLemmas, VTMatchList, VTStopList, VTRelationList};

const Message_catalogue::TResourceString LemmaMatchStopFiles[kLemmaMatchStopKinds] = {
    VTLemmaFileS, VTMatchListFileS, VTStopListFileS, VTRelationListFileS};

std::u16string LemmaMatchStopFileTypeStr(TLemmaMatchStopOptions kind,
                                         std::u16string_view file_name) {
  std::u16string text = Message_catalogue::LoadResString(LemmaMatchStopFiles[kind]);
  // Only the first "%s" is replaced; a catalogue string without one comes back unchanged, with no
  // file name.
  if (size_t pos = text.find(u"%s"); pos != std::u16string::npos) text.replace(pos, 2, file_name);
  return text;
}

}  // namespace Lemmastopmatchtypes

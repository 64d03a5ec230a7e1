#include "search/Lemmastopmatchtypes.h"

namespace Lemmastopmatchtypes {

const std::u16string_view LemmaMatchStopnames_of_processes[kLemmaMatchStopKinds] = {
    u"lemmas", u"match list", u"stop list", u"relation list"};

const std::u16string_view LemmaMatchStopFiles[kLemmaMatchStopKinds] = {
    u"lemmas file %s", u"match list file %s", u"stop list file %s", u"relation list file %s"};

std::u16string LemmaMatchStopFileTypeStr(TLemmaMatchStopOptions kind,
                                         std::u16string_view file_name) {
  std::u16string text(LemmaMatchStopFiles[kind]);
  if (size_t pos = text.find(u"%s"); pos != std::u16string::npos) text.replace(pos, 2, file_name);
  return text;
}

}  // namespace Lemmastopmatchtypes

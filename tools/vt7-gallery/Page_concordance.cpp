// The concordance page: a form of every standard kind with the sample
// corpus behind it. The typed search word's concordance lines fill a
// column list, twelve to a page, the hit centred in its column by the
// concordance line drawer on the colour the sharing combo chooses; the
// check-list ticks the texts with hits, the progress bar shows their share,
// the date picker the newest text's date, the folder edit the corpus; the
// style chooser broadcasts the suite's style change. Every choice here is
// what the form's ini file remembers.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Gallery_corpus.h"
#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "controls/Colour_sharing.h"
#include "controls/Styled_listboxes.h"
#include "controls/Suite_broadcasts.h"
#include "controls/Tool_image_lists.h"
#include "environment/My_types_mini.h"
#include "painting/Mytmsstylebase.h"
#include "painting/Rtl_and_ltr_painting.h"
#include "platform/Case_mapping.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Ext_controls.h"
#include "platform/File_system.h"
#include "platform/Header_control.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_extra_fonts.h"

namespace {

using namespace Platform;
using Colour_sharing::TColourSharingCombo;
using Gallery_corpus::TConcordanceLine;
using Styled_listboxes::TStyledColumnListbox;

constexpr int32_t kLinesPerPage = 12;
constexpr uint32_t kEnglish = 0x0409, kHebrew = 0x040D, kArabic = 0x0401;

const char16_t* const kStyleNames[Mytmsstylebase::kTMSStyleCount] = {u"Blue",
                                                                     u"Pink",
                                                                     u"Olive",
                                                                     u"Very light blue",
                                                                     u"Light blue",
                                                                     u"Blue and grey",
                                                                     u"Blue and yellow",
                                                                     u"Silver and yellow",
                                                                     u"Dark grey and yellow",
                                                                     u"Mid grey and yellow",
                                                                     u"Light grey and yellow",
                                                                     u"Grey and green",
                                                                     u"Grey"};

// The page's controls (owned by the form) and the lines found.
struct TPage {
  TForm* form = nullptr;
  TEdit* word = nullptr;
  TCheckBox* case_sensitive = nullptr;
  TRadioGroup* order = nullptr;
  TSpinEdit* line_page = nullptr;
  TColourSharingCombo* hit_colour = nullptr;
  TStyledColumnListbox* lines = nullptr;
  TCheckListBox* texts = nullptr;
  TProgressBar* share = nullptr;
  TComboBox* styles = nullptr;
  std::vector<TConcordanceLine> found;
  std::shared_ptr<TStringList> rows = std::make_shared<TStringList>();
  int32_t first_line = 0;  // of the page shown
  Rtl_and_ltr_painting::TMyTextDrawer drawer;
};
TPage* page = nullptr;

std::u16string Number(int64_t n) { return FromUtf8(std::to_string(n)); }

uint32_t LcidOfLine(const TConcordanceLine& line) {
  for (int32_t i = 0; i < line.hit_length; ++i) {
    const char16_t c = line.text[static_cast<size_t>(line.midpoint - 1 + i)];
    if (c >= 0x0590 && c <= 0x05FF) return kHebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F)) return kArabic;
  }
  return kEnglish;
}

// The lines of the page the spin edit names.
void ShowPage() {
  const int32_t pages = std::max<int32_t>(
      1, (static_cast<int32_t>(page->found.size()) + kLinesPerPage - 1) / kLinesPerPage);
  const int32_t shown = std::clamp(page->line_page->Value(), 1, pages);
  page->first_line = (shown - 1) * kLinesPerPage;
  page->rows->Clear();
  const size_t end = std::min(page->found.size(), static_cast<size_t>(shown * kLinesPerPage));
  for (size_t i = static_cast<size_t>(page->first_line); i < end; ++i) {
    std::u16string text = page->found[i].text;
    std::replace(text.begin(), text.end(), u'\t', u' ');
    page->rows->Add(Number(static_cast<int64_t>(i) + 1) + u"\t" + text + u"\t" +
                    page->found[i].file);
  }
  page->lines->SetStringData({page->rows}, 3, 0);
}

// Searches again for the typed word; the first page of its lines.
void Search() {
  page->found =
      Gallery_corpus::ConcordanceLines(page->word->Text(), page->case_sensitive->Checked());
  if (page->order->ItemIndex() == 1) {
    // By the text after the hit, case ignored.
    std::stable_sort(
        page->found.begin(), page->found.end(),
        [](const TConcordanceLine& a, const TConcordanceLine& b) {
          auto after = [](const TConcordanceLine& l) {
            return ToUpper(l.text.substr(static_cast<size_t>(l.midpoint - 1 + l.hit_length)));
          };
          return after(a) < after(b);
        });
  }
  int32_t with_hits = 0;
  for (int32_t i = 0; i < page->texts->Count(); ++i) {
    const std::u16string& name = page->texts->Items().Strings(i);
    const bool hit = std::any_of(page->found.begin(), page->found.end(),
                                 [&name](const TConcordanceLine& l) { return l.file == name; });
    page->texts->SetChecked(i, hit);
    with_hits += hit ? 1 : 0;
  }
  page->share->SetPosition(with_hits);
  const int32_t pages = std::max<int32_t>(
      1, (static_cast<int32_t>(page->found.size()) + kLinesPerPage - 1) / kLinesPerPage);
  page->line_page->SetMinMax(1, pages);
  page->line_page->SetValue(1);
  ShowPage();
}

// Black text on light hit colours, white on dark ones.
TColor TextOn(TColor background) {
  const int32_t r = background & 0xFF, g = (background >> 8) & 0xFF, b = (background >> 16) & 0xFF;
  return r * 299 + g * 587 + b * 114 > 128000 ? 0x000000 : 0xFFFFFF;
}

// A row: its number, the concordance line round its hit, the text's name.
void DrawLine(TWinControl*, int32_t index, TRect rect, TOwnerDrawState state) {
  TStyledColumnListbox& box = *page->lines;
  TCanvas& canvas = box.Canvas();
  const bool selected = state.Contains(odSelected);
  const TColor text = selected ? box._SelectedTextColour() : box._TextColour();
  const TColor back = selected ? box._SelectedColour() : box._BackgroundColour();
  canvas.SetBrushColor(back);
  canvas.SetFontColor(text);
  canvas.FillRect(rect);
  const size_t at = static_cast<size_t>(page->first_line + index);
  if (at >= page->found.size()) return;
  const TConcordanceLine& line = page->found[at];

  const Basic_types::T2_longint_rec number = box.GetColumnSize(0);
  box.DrawLeftOrRightIfNumbered(Number(static_cast<int64_t>(at) + 1), rect,
                                number.long0 + number.long1);

  const Basic_types::T2_longint_rec column = box.GetColumnSize(1);
  TRect cell{column.long0, rect.Top, column.long0 + column.long1, rect.Bottom};
  Rtl_and_ltr_painting::TMyTextDrawer& drawer = page->drawer;
  drawer.SetMainColoursTo(My_types_mini::TMyCanvasColourRec{{text, text, back, back}});
  Wdef::TExtraFontRec hit{};
  hit.basics.switch_on_at_char = line.midpoint;
  hit.basics.switch_off_at_char = line.midpoint + line.hit_length - 1;
  const TColor colour = page->hit_colour->GetSelected();
  hit.basics.colour_rec.colours = {TextOn(colour), TextOn(colour), colour, colour};
  hit.applies_to = Wdef::TExtraFontCategory::efc_centre_word;
  hit.default_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
  hit.highlight_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
  Wdef::TExtraFontList runs;
  runs.AddOne(hit);
  drawer.DrawConcText(line.text, line.midpoint, line.hit_length, canvas, LcidOfLine(line), cell,
                      &runs, selected, false, Wdef::TVToutput::pra_screen);

  const Basic_types::T2_longint_rec file = box.GetColumnSize(2);
  const int32_t space = canvas.TextWidth(u" ");
  canvas.SetFontColor(text);
  Rtl_and_ltr_painting::EllipsisOutputALine(
      canvas, line.file,
      TRect{file.long0 + space, rect.Top, file.long0 + file.long1 - space, rect.Bottom},
      file.long1 - 2 * space);
}

void DefineColumns() {
  page->lines->DefineHeaders({{u"N", 7}, {u"Concordance", 73}, {u"Text", 20}}, false);
}

// The style chosen here, for this program at once and for the others of
// the suite by broadcast (this one hears its own too, and finds nothing to
// change).
void ChooseStyle(int32_t style) {
  if (style < 0 || style >= Mytmsstylebase::kTMSStyleCount) return;
  const uint64_t wparam = Suite_broadcasts::MakeSuiteWParam(Suite_broadcasts::kStyleChangeCode,
                                                            My_types_mini::tt_no_tool_at_all);
  Mytmsstylebase::GlobalTMSStyle = static_cast<Mytmsstylebase::TTMSStyle>(style);
  page->form->Perform(Suite_broadcasts::WM_BROADCAST_BY_SHELL, wparam, style);
  Suite_broadcasts::BroadcastToSuite(Suite_broadcasts::WM_BROADCAST_BY_SHELL, wparam, style);
}

// Runs `then` after the form's own handler of message number `msg`.
void After(TForm& form, uint32_t msg, void (*then)()) {
  auto handler = std::make_shared<std::function<void(TMessage&)>>();
  *handler = form.SetMessageHandler(msg, [handler, then](TMessage& message) {
    if (*handler) (*handler)(message);
    then();
  });
}

template <class T>
T* Place(TForm& form, TWinControl* parent, const std::u16string& name, int32_t left, int32_t top,
         int32_t width, int32_t height) {
  auto* control = new T(&form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

TLabel* Caption(TForm& form, TWinControl* parent, const std::u16string& name,
                const std::u16string& text, int32_t left, int32_t top, int32_t width) {
  auto* label = Place<TLabel>(form, parent, name, left, top, width, 17);
  label->SetCaption(text);
  return label;
}

void Build(TForm& form) {
  form.SetBounds(0, 0, 780, 488);
  if (Tool_image_lists::ImageListMain().Count() == 0) Tool_image_lists::LoadupAllTheImageLists();
  static TPage the_page;
  page = &the_page;
  page->form = &form;
  // Created (and so restored from the ini) in this order: the search,
  // then the page of its lines.
  auto* panel = Place<TPanel>(form, &form, u"SearchPanel", 8, 8, 764, 36);
  Caption(form, panel, u"WordLabel", u"Search &word:", 8, 10, 84);
  page->word = Place<TEdit>(form, panel, u"SearchWord", 96, 6, 150, 23);
  page->case_sensitive = Place<TCheckBox>(form, panel, u"CaseSensitive", 256, 8, 120, 20);
  page->case_sensitive->SetCaption(u"&Case sensitive");
  page->order = Place<TRadioGroup>(form, &form, u"SortOrder", 236, 324, 170, 76);
  page->order->SetCaption(u"Order");
  page->order->Items().Add(u"Text order");
  page->order->Items().Add(u"Word after");
  page->order->SetItemIndex(0);
  Caption(form, panel, u"PageLabel", u"&Page:", 386, 10, 40);
  page->line_page = Place<TSpinEdit>(form, panel, u"LinePage", 428, 6, 60, 23);
  page->line_page->SetMinMax(1, 1);
  page->line_page->SetValue(1);
  page->hit_colour = Place<TColourSharingCombo>(form, panel, u"HitColour", 580, 7, 176, 22);
  page->hit_colour->SetLabelCaption(u"&Hit colour:");
  page->hit_colour->SetLabelPosition(Colour_sharing::lpLeftCenter);
  page->hit_colour->SetSelected(0x00FFFF);  // yellow, a highlighter's

  auto* header = Place<THeaderControl>(form, &form, u"ConcHeader", 8, 52, 764, 20);
  page->lines = Place<TStyledColumnListbox>(form, &form, u"ConcLines", 8, 72, 764, 244);
  page->lines->SetHeaderControl(header);
  page->lines->SetStringData({page->rows}, 3, 0);
  DefineColumns();
  page->lines->OnDrawItem = DrawLine;

  Caption(form, &form, u"TextsLabel", u"Texts with hits:", 8, 324, 220);
  page->texts = Place<TCheckListBox>(form, &form, u"Texts", 8, 344, 220, 136);
  for (const std::u16string& path : Gallery_corpus::TextPaths())
    page->texts->Items().Add(ExtractFileName(path));
  page->share = Place<TProgressBar>(form, &form, u"TextsWithHits", 416, 460, 356, 16);
  page->share->SetRange(0, page->texts->Count());

  Caption(form, &form, u"StyleLabel", u"&Style:", 236, 412, 50);
  page->styles = Place<TComboBox>(form, &form, u"StyleChooser", 290, 408, 116, 22);
  for (const char16_t* name : kStyleNames) page->styles->Items().Add(name);
  page->styles->SetItemIndex(Mytmsstylebase::GlobalTMSStyle);
  auto* first = Place<TButton>(form, &form, u"FirstPage", 236, 440, 170, 30);
  first->SetCaption(u"&First page");
  Tool_image_lists::SetImagesAndNumberForButton(first, 38);  // cm_first

  Caption(form, &form, u"DateLabel", u"Newest text:", 416, 328, 90);
  auto* date = Place<TDateTimePicker>(form, &form, u"NewestText", 510, 324, 120, 23);
  date->SetDate(TDateTime(Gallery_corpus::NewestTextDate()));
  Caption(form, &form, u"FolderLabel", u"Corpus:", 416, 358, 90);
  auto* folder = Place<TFolderNameEdit>(form, &form, u"CorpusFolder", 510, 354, 262, 23);
  folder->SetText(FromUtf8(VT7_CORPUS_DIR));
  auto* notes = Place<TMemo>(form, &form, u"Notes", 416, 384, 356, 68);
  notes->Lines().Add(u"Notes typed here are kept with the form.");

  page->word->OnChange = [](TObject*) { Search(); };
  page->case_sensitive->OnClick = [](TObject*) { Search(); };
  page->order->OnClick = [](TObject*) { Search(); };
  page->line_page->OnChange = [](TObject*) { ShowPage(); };
  page->hit_colour->OnChange = [](TObject*) { page->lines->Invalidate(); };
  page->styles->OnSelect = [](TObject*) { ChooseStyle(page->styles->ItemIndex()); };
  first->OnClick = [](TObject*) { page->line_page->SetValue(1); };
  // Once the ini is read, and after each style change from wherever: the
  // chooser shows the style in force.
  form.OnShow = [](TObject*) {
    page->styles->SetItemIndex(Mytmsstylebase::GlobalTMSStyle);
    DefineColumns();
  };
  After(form, Suite_broadcasts::WM_BROADCAST_BY_SHELL,
        [] { page->styles->SetItemIndex(Mytmsstylebase::GlobalTMSStyle); });
  // The column list sizes its columns evenly whenever it rescales (at
  // showing, too); the page's shares are set again after it.
  After(form, WM_DPICHANGED, DefineColumns);
}

// Where the hits are: the lines found, the rows shown and the first one's
// line, and the concordance column's place (left, width) in the list.
void Describe(TComponent& component, Gallery_pages::TReportFields& fields) {
  if (&component == page->lines) {
    const Basic_types::T2_longint_rec column = page->lines->GetColumnSize(1);
    fields.emplace_back("Lines", std::to_string(page->found.size()));
    fields.emplace_back("Rows", std::to_string(page->lines->Count()));
    fields.emplace_back("FirstLine", std::to_string(page->first_line + 1));
    fields.emplace_back("ConcColumn", "[" + std::to_string(column.long0) + ", " +
                                          std::to_string(column.long1) + "]");
    fields.emplace_back("FirstRow", Gallery_report::JsonString(page->lines->ItemText(0)));
  } else if (&component == page->hit_colour) {
    fields.emplace_back("SelectedColour", std::to_string(page->hit_colour->GetSelected()));
    fields.emplace_back("SelectedName",
                        Gallery_report::JsonString(page->hit_colour->SelectedColourName()));
  }
}

const bool registered = Gallery_pages::RegisterPage({50, u"Concordance", Build, Describe});

}  // namespace

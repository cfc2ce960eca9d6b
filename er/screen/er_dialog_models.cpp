/*
 * Holds the contents and rules of two dialogs, apart from any window. ErTableSelection moves
 * tables between an available and a chosen list, both sorted by physical name. ErPropertyPages
 * looks through the target elements once, when constructed, to decide its pages and to copy a
 * starting style; its text functions supply what the pages show, and Apply writes the style and
 * the answers back to the targets.
 */
#include "er/screen/er_dialog_models.h"

#include <algorithm>

#include "er/diagram_element.h"
#include "er/diagram_model.h"
#include "er/er_services.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"

// ---------------------------------------------------------------- tables

ErTableSelection::ErTableSelection(CZVRKTableList* tables) {
  // A null list leaves both lists empty. Null entries are left out because Insert's comparison
  // dereferences what it is given.
  if (!tables) return;
  for (int i = 0; i < tables->GetSize(); ++i)
    if (CZVRKTable* t = tables->GetAt(i)) Insert(all_, t);
}

void ErTableSelection::Insert(std::vector<CZVRKTable*>& list, CZVRKTable* table) {
  // After every entry of the same name, as a sorted list box adds.
  auto at = std::upper_bound(list.begin(), list.end(), table, [](const CZVRKTable* a, const CZVRKTable* b) {
    return a->GetPhysicalName() < b->GetPhysicalName();
  });
  list.insert(at, table);
}

// The table leaves one list before it enters the other, so it is never in both. Later indexes
// shift: after Choose(1) on A, B, C, index 1 means C. An index outside the list is ignored.
void ErTableSelection::Choose(int index) {
  if (index < 0 || index >= int(all_.size())) return;
  CZVRKTable* t = all_[size_t(index)];
  all_.erase(all_.begin() + index);
  Insert(chosen_, t);
}

void ErTableSelection::Unchoose(int index) {
  if (index < 0 || index >= int(chosen_.size())) return;
  CZVRKTable* t = chosen_[size_t(index)];
  chosen_.erase(chosen_.begin() + index);
  Insert(all_, t);
}

// ---------------------------------------------------------------- properties

const std::vector<std::string>& ErPropertyPages::LineTypes() {
  // The position of a name is its style number, which LineTypeIndex and LineStyleOf rely on, so
  // the order must not change.
  static const std::vector<std::string> types = {"実線", "点線", "破線", "一点鎖線", "二点鎖線"};
  return types;
}

const std::vector<std::string>& ErPropertyPages::FontNames() {
  static const std::vector<std::string> names = {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝",        "ＭＳ ゴシック", "ＭＳ 明朝",
                                                 "HG丸ｺﾞｼｯｸM-PRO", "HG正楷書体-PRO",   "HGP創英角ﾎﾟｯﾌﾟ体",
                                                 "ｺﾞｼｯｸ",          "明朝",             "MS UI Gothic"};
  return names;
}

const char* ErPropertyPages::Caption(ErPropPage page) {
  switch (page) {
    case ErPropPage::kText: return "文字列";
    case ErPropPage::kRelation: return "リレーション情報";
    case ErPropPage::kColour: return "配色";
    case ErPropPage::kFont: return "フォント";
  }
  return "";
}

// A page appears if at least one target can use it, so a mixed selection gets the union of the
// pages. The text page is the exception and needs a text as the sole target.
ErPropertyPages::ErPropertyPages(CZEntity* first, CZEntityArray* targets) : first_(first), targets_(targets) {
  bool colour = false, font = false, relation = false, text = false;
  const int n = targets ? targets->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    CZEntity* e = targets->GetAt(i);
    if (!e) continue;
    switch (e->GetType()) {
      case kEntTable: colour = true; break;
      case kEntRelation: colour = font = relation = true; relation_ = e; break;
      case kEntLine:
      case kEntRect: colour = true; break;
      case kEntText: colour = font = text = true; text_ = e; break;
      default: break;
    }
  }
  // Names, modes and text belong to one element, so several targets leave none to show. Two
  // relations still get the relation page, but with "-" as names; two texts get only the colour
  // and font pages.
  if (n > 1) relation_ = text_ = nullptr;
  if (text && text_) pages_.push_back(ErPropPage::kText);
  if (relation) pages_.push_back(ErPropPage::kRelation);
  if (colour) pages_.push_back(ErPropPage::kColour);
  if (font) pages_.push_back(ErPropPage::kFont);

  if (!first_ && n > 0) first_ = targets->GetAt(0);
  // The starting style is the first element's own record, else its default, else state attribute 0
  // of the settings. It is copied, so edits reach no element before Apply.
  const CZEntPropData* source = nullptr;
  if (first_) source = first_->GetEntProp();
  if (!source && first_) source = first_->GetDefaultEntProp();
  if (!source) source = &er::Settings().GetStateAttr(0);
  style_.CopyFrom(source);
}

std::vector<std::string> ErPropertyPages::GetCaptions() const {
  std::vector<std::string> out;
  for (ErPropPage p : pages_) out.push_back(Caption(p));
  return out;
}

// Each link may be missing: no single relation, an end not attached, or a table without a
// definition. All of these show as "-".
std::string ErPropertyPages::EndTableName(int end) const {
  CZEntRelation* r = relation_ ? relation_->GetRelation() : nullptr;
  CZEntTable* t = r ? r->GetTable(end) : nullptr;
  CZVRKTable* def = t ? t->GetTableDef() : nullptr;
  return def ? def->GetPhysicalName() : "-";
}

std::string ErPropertyPages::EndItemName(int end) const {
  CZEntRelation* r = relation_ ? relation_->GetRelation() : nullptr;
  CZEntAttr* a = r ? r->GetAttr(end) : nullptr;
  CZTableAttr* col = a ? a->GetAttrDef() : nullptr;
  return col ? col->GetPhysicalName() : "-";
}

std::string ErPropertyPages::EndModeText(int end) const {
  CZEntRelation* r = relation_ ? relation_->GetRelation() : nullptr;
  // Empty without a single relation; Apply reads an empty mode as no change.
  if (!r) return {};
  return r->GetMode(end) == 2 ? kMany : kOne;
}

// CR LF and a lone LF both end a line, while a lone CR stays in it. "a\r\nb\n" gives "a", "b" and
// an empty last line; an empty text gives one empty line, and no text element gives none.
// JoinLines puts CR LF between lines, so a lone LF does not survive an edit.
std::vector<std::string> ErPropertyPages::TextLines() const {
  std::vector<std::string> lines;
  CZEntFigText* fig = text_ ? text_->GetFigText() : nullptr;
  if (!fig) return lines;
  std::string line;
  const std::string& t = fig->text;
  for (size_t i = 0; i < t.size(); ++i) {
    // CR and LF are single bytes in this code page (never trail bytes).
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (t[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += t[i];
    }
  }
  lines.push_back(line);
  return lines;
}

std::string ErPropertyPages::JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += "\r\n";
    out += line;
  }
  return out;
}

int ErPropertyPages::LineTypeIndex(int style) { return style >= 0 && style <= 4 ? style : 0; }

// An empty choice keeps the current style and an unlisted name gives 1, whereas LineTypeIndex
// shows an unknown number as 0.
int ErPropertyPages::LineStyleOf(const std::string& text, int current) {
  if (text.empty()) return current;
  const auto& types = LineTypes();
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == text) return int(i);
  return 1;
}

// Avoids giving an element a style record it does not need. If it already looks like style_,
// nothing changes; if style_ equals its default, its own record is deleted and the default applies
// again; only otherwise is style_ set on it.
void ErPropertyPages::ApplyStyle(CZEntity& element) {
  const CZEntPropData* effective = element.GetEffectiveEntProp(0);
  if (effective && effective->IsEqual(style_)) return;
  const CZEntPropData* def = element.GetDefaultEntProp();
  if (def && def->IsEqual(style_)) {
    if (CZEntityBasic* basic = element.GetBasic()) basic->DeleteEntProp();
    return;
  }
  element.SetEntPropPtr(&style_);
}

void ErPropertyPages::Apply(const Answers& answers) {
  // Set before the loop because ApplyStyle compares and passes on style_. Only the low four bits
  // are kept, so 19 becomes 3.
  style_.m_fontStyle = answers.fontStyle & 15;
  const int n = targets_ ? targets_->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    CZEntity* e = targets_->GetAt(i);
    if (!e) continue;
    ApplyStyle(*e);
    if (CZEntRelation* r = e->GetRelation()) {
      for (int end = 1; end <= 2; ++end) {
        // End 1 is at index 0 of the answers and end 2 at index 1.
        const std::string& mode = answers.modeText[end - 1];
        // A combo left without a choice keeps that end as it is.
        if (mode.empty()) continue;
        r->SetMode(end, mode == kMany ? 2 : 1);
      }
    }
    // text_ is set only for a single target, so edited lines cannot overwrite several texts.
    // Without an edit the text keeps its bytes, line ends included.
    if (e == text_ && answers.textEdited) {
      if (CZEntFigText* fig = e->GetFigText()) fig->text = JoinLines(answers.lines);
    }
  }
}

// What the diagram's two dialogs decide, without their widgets: the table
// selection (two lists kept in order of the physical names, moving an
// entry between them, the chosen tables as the result) and the property
// pages (which pages the targets need and in what order, the style the
// colour and font pages edit, the relation ends' names and modes, the text
// page's lines, and applying all of it to the targets on OK).
#pragma once

#include <string>
#include <vector>

#include "model/drawing_attributes.h"

class CZEntity;
class CZEntityArray;
class CZVRKTable;
class CZVRKTableList;

class ErTableSelection {
 public:
  // Every table of the list (null entries skipped); none chosen.
  explicit ErTableSelection(CZVRKTableList* tables);

  const std::vector<CZVRKTable*>& GetAll() const { return all_; }
  const std::vector<CZVRKTable*>& GetChosen() const { return chosen_; }
  // Moves the entry at the index of one list into the other; nothing for an
  // index outside the list.
  void Choose(int index);
  void Unchoose(int index);
  // The chosen tables from the first entry to the last.
  std::vector<CZVRKTable*> Result() const { return chosen_; }

 private:
  static void Insert(std::vector<CZVRKTable*>& list, CZVRKTable* table);
  std::vector<CZVRKTable*> all_;
  std::vector<CZVRKTable*> chosen_;
};

// The pages of the property dialog.
enum class ErPropPage { kText, kRelation, kColour, kFont };

class ErPropertyPages {
 public:
  static constexpr const char* kOne = "1(単一)";
  static constexpr const char* kMany = "n(複数)";
  static const std::vector<std::string>& LineTypes();
  static const std::vector<std::string>& FontNames();
  // The caption of a page's tab.
  static const char* Caption(ErPropPage page);

  // first: the model's current element (may be null: then the first
  // target).
  ErPropertyPages(CZEntity* first, CZEntityArray* targets);

  const std::vector<ErPropPage>& GetPages() const { return pages_; }
  std::vector<std::string> GetCaptions() const;
  CZEntPropData& GetStyle() { return style_; }
  CZEntity* GetRelation() const { return relation_; }
  CZEntity* GetText() const { return text_; }

  // The relation page: "-" where a part is missing or not one relation is
  // the target; the mode texts ("" without a target).
  std::string EndTableName(int end) const;
  std::string EndItemName(int end) const;
  std::string EndModeText(int end) const;
  // The text page's starting text as lines (the figure's text split at
  // line breaks).
  std::vector<std::string> TextLines() const;
  // Lines joined by "\r\n", empty lines before the first non-empty one
  // dropped.
  static std::string JoinLines(const std::vector<std::string>& lines);
  // The combo's entry for a line style (outside 0-4: the first).
  static int LineTypeIndex(int style);
  // A line type's text to its style ("" keeps it; unknown texts 1).
  static int LineStyleOf(const std::string& text, int current);

  // What the pages hold when OK is pressed. modeText: "" leaves that end's
  // mode as it is.
  struct Answers {
    int fontStyle = 0;
    std::string modeText[2];
    std::vector<std::string> lines;
    bool textEdited = false;
  };
  // Applies the pages to every target.
  void Apply(const Answers& answers);
  // The edited style to one element: nothing when it already draws so;
  // back to the default (own record dropped) when it equals the default;
  // else the own record.
  void ApplyStyle(CZEntity& element);

 private:
  CZEntity* first_ = nullptr;
  CZEntityArray* targets_ = nullptr;
  CZEntity* relation_ = nullptr;
  CZEntity* text_ = nullptr;
  CZEntPropData style_;
  std::vector<ErPropPage> pages_;
};

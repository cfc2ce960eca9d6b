// The documents of the node screens: each points at its tree node and at
// the model object its screen edits, and owns neither. While a screen is
// open its node points at the document; the document's destructor clears
// that pointer. A screen may show its document in several windows (views);
// the windows share the document, which goes with the last of them. The
// window closes every view of a document when its node asks the document
// to close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/project_nodes.h"
#include "platform/folder_transaction.h"

class CZCode_List;
class CZDataList;
class CZDataTable;
class CZDataTableList;
class CZEntAryList;
class CZVRKHistoryList;
class CZVRKTable;
class CZVRKTableList;
class CZVRKVersionList;

// One window that shows a document.
class CZDspView {
 public:
  virtual ~CZDspView() = default;
  // An update hint sent to the document's views.
  virtual void OnUpdate(int hint) = 0;
  // The document's title, or the number of its views, changed: the text
  // the window shows is CZDspDocument::GetViewTitle of this view.
  virtual void OnTitleChanged() {}
};

class CZDspDocument : public CZNodeDocument {
 public:
  CZDspDocument() = default;
  ~CZDspDocument() override;
  CZDspDocument(const CZDspDocument&) = delete;
  CZDspDocument& operator=(const CZDspDocument&) = delete;

  // Binds the node: the node's screen document becomes this one.
  void SetNode(CZVRKNode* node);
  CZVRKNode* GetNode() const { return node_; }
  const std::string& GetTitle() const { return title_; }

  // The windows that show this document, in the order they were added; a
  // view removes itself before it goes. Adding or removing one retitles
  // them all.
  void AddView(CZDspView* view);
  void RemoveView(CZDspView* view);
  const std::vector<CZDspView*>& GetViews() const { return views_; }
  // The title a view shows: the document's title, numbered ":1", ":2", ...
  // while more than one view shows it.
  std::string GetViewTitle(const CZDspView* view) const;

  // The window's part: the closer removes every view, and with the last
  // one this document.
  void SetCloser(std::function<void()> closer) { closer_ = std::move(closer); }

  // Sends the hint to every view of this document.
  void UpdateAllViews(int hint);

  void SetDocTitle(const std::string& title) override;
  // Clears the node's binding first; then the views go away (without a
  // closer the node deletes the document itself).
  void CloseDocument() override;

 private:
  void RetitleViews();

  CZVRKNode* node_ = nullptr;
  std::string title_;
  std::vector<CZDspView*> views_;
  std::function<void()> closer_;
};

// The table list (node kind 6).
class CZDspTblListDoc : public CZDspDocument {
 public:
  void SetTableList(CZVRKTableList* list) { tables_ = list; }
  CZVRKTableList* GetTableList() const { return tables_; }
  // Checks every table; the logical names of the tables that failed joined
  // by "\n" (nothing after the last), empty when all passed.
  std::string CheckAllTables(const std::string& projectFolder);

 private:
  CZVRKTableList* tables_ = nullptr;
};

// One table definition (kind 7).
class CZDspTblAttrDoc : public CZDspDocument {
 public:
  // Binds the node and the table bound to it (null when none).
  void AttachNode(CZVRKNode* node, CZVRKTableList* tables);
  CZVRKTable* GetTable() const { return table_; }
  // Runs the column checks and the SQL output's rules, refreshes the
  // screen (hint 0); 1 when every check passed. `reason` gets what the
  // column marks cannot show (CZVRKTable::CheckDefinition).
  int CheckTable(std::string* reason = nullptr);
  // The table's and its node's modified flags.
  void SetModified(int flag);

 private:
  CZVRKTable* table_ = nullptr;
};

// The change history (kind 8).
class CZDspTblHistryDoc : public CZDspDocument {
 public:
  void SetVersionList(CZVRKVersionList* versions) { versions_ = versions; }
  CZVRKVersionList* GetVersionList() const { return versions_; }
  CZVRKHistoryList* GetHistoryList() const;
  int GetDisplayMode() const;  // 0 without a list
  int GetUpperLine() const;    // 1 without a list
  int GetLowerLine() const;    // 2 without a list
  // Sets mode and order on the list and sends hint 30 to the screen.
  void SetDisplayMode(int mode, int order);
  // Whether a display-mode command is checked: ID_HIST_DISP... ids.
  bool IsDisplayCommandChecked(int id) const;

 private:
  CZVRKVersionList* versions_ = nullptr;
};

// The data-set list (kind 10).
class CZDspDListDoc : public CZDspDocument {
 public:
  void AttachNode(CZVRKNode* node) { SetNode(node); }
  void SetDataList(CZDataList* list) { data_ = list; }
  CZDataList* GetDataList() const { return data_; }

 private:
  CZDataList* data_ = nullptr;
};

// The data tables of one data set (kind 12).
class CZDspDTListDoc : public CZDspDocument {
 public:
  void AttachNode(CZVRKNode* node, CZDataList* data);
  CZDataTableList* GetDataSet() const { return set_; }

 private:
  CZDataTableList* set_ = nullptr;
};

// The rows of one data table (kind 13).
class CZDspDTAttrDoc : public CZDspDocument {
 public:
  // 0 when the rows were not read (see SetDataTable).
  int AttachNode(CZVRKNode* node, CZDataList* data, const std::string& projectFolder);
  // Stores the data table and loads its rows from its data file when they
  // are not loaded yet, under the data list's hold of the project folder
  // (a failed load is not reported here). 0 when the hold was not had
  // (said by its source): the rows are not loaded.
  int SetDataTable(CZDataTable* table, CZDataList* data, const std::string& projectFolder);
  CZDataTable* GetDataTable() const { return table_; }
  // The title names the data set and the table, not this node: the screen
  // builds it afresh on every refresh, which every rename of either brings.
  void NodeRenamed(const std::string&) override {}

 private:
  CZDataTable* table_ = nullptr;
};

// The model a node screen is bound to.
struct ScreenModels {
  CZVRKTableList* tables = nullptr;
  CZVRKVersionList* versions = nullptr;
  CZDataList* data = nullptr;
  CZCode_List* codes = nullptr;
  CZEntAryList* erModels = nullptr;
  std::string projectFolder;
  // Holds the project folder while a screen reads a file of the project
  // that the open did not (an ER diagram when first shown).
  files::ReadHoldSource holdForReading;
};

// The refusal of a data table that is not bound to a table definition.
inline constexpr const char* kDataTableNotBound =
    "データのテーブルが特定されていません。\n一覧表でテーブルを設定してください";

// A new document for the node's screen, bound to the node and its model
// object. Null when the kind has no screen (or, for kind 18, needs none:
// *needsNone is then set), and for a data table not bound to a table
// definition (*refusal holds the message). ER diagrams get a plain
// document until their editor binds its own.
std::unique_ptr<CZDspDocument> MakeScreenDocument(CZVRKNode* node, const ScreenModels& models,
                                                  std::string* refusal, bool* needsNone);

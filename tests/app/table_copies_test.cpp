// A copied table definition is a table of its own from the moment it is
// made: an edit of a column in the copy never reaches the original (nor the
// other way round), before a save, after it, in the files it writes and
// after the project is opened again, whichever way the copy was made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/project_session.h"
#include "app/table_naming.h"
#include "app/tree_drop_rules.h"
#include "model/search_results.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "tests/app/session_fixture.h"

namespace {

// What a table shows of its columns: physical name, logical name, type and
// size of each, one line per column.
std::string Columns(const CZVRKTable& t) {
  std::string out;
  for (int i = 0; i < t.GetAttrSize(); ++i) {
    const CZTableAttr* a = t.GetAttrAt(i);
    out += a->GetPhysicalName() + "|" + a->GetLogicalName() + "|" + a->GetTypeSizeText(1) + "\n";
  }
  return out;
}

// The columns as a definition file holds them, read on its own (every entry
// comes from the file's own records).
std::string ColumnsInFile(const std::string& workFolder, const std::string& fileName) {
  CZVRKTableList scratch;
  CZVRKTable* t = scratch.AddTable();
  t->SetFileName(fileName);
  if (!t->SerializeTableDef(Archive::kLoad, workFolder)) return "(unreadable " + fileName + ")";
  return Columns(*t);
}

struct Field {
  const char* what;
  int code;
  const char* text;
};

// Column f of ORDERS, an entry no other column uses, is edited in field f.
const Field kFields[] = {
    {"physical name", kColPhysicalName, "ORDER_ID"},
    {"logical name", kColLogicalName, "出荷日"},
    {"type", kColType, "CHAR"},
    {"size", kColSize, "12,2"},
};

// The line of a column after one of its fields was given the text.
std::string EditedLine(std::string line, int code, const std::string& text) {
  std::vector<std::string> parts;
  for (size_t p = 0;;) {
    size_t bar = line.find('|', p);
    parts.push_back(line.substr(p, bar == std::string::npos ? std::string::npos : bar - p));
    if (bar == std::string::npos) break;
    p = bar + 1;
  }
  std::string& typeSize = parts[2];
  const size_t paren = typeSize.find('(');
  std::string type = typeSize.substr(0, paren);
  std::string size = paren == std::string::npos ? "" : typeSize.substr(paren + 1, typeSize.size() - paren - 2);
  if (code == kColPhysicalName) parts[0] = text;
  if (code == kColLogicalName) parts[1] = text;
  if (code == kColType) type = text;
  if (code == kColSize) size = text;
  return parts[0] + "|" + parts[1] + "|" + type + (size.empty() ? "" : "(" + size + ")");
}

// The columns text with line i replaced by the edit.
std::string WithEdit(const std::string& columns, int i, int code, const std::string& text) {
  std::vector<std::string> lines;
  for (size_t p = 0; p < columns.size();) {
    size_t nl = columns.find('\n', p);
    lines.push_back(columns.substr(p, nl - p));
    p = nl + 1;
  }
  lines[static_cast<size_t>(i)] = EditedLine(lines[static_cast<size_t>(i)], code, text);
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class TableCopiesTest : public SessionFixture {
 protected:
  // A new project with ORDERS in a folder and CUSTOMER beside it, saved and
  // opened again.
  void Build() {
    session.CloseProject();
    files::DeleteTree(tmp / "Sales");
    ASSERT_TRUE(session.NewProject());
    CZVRKNode* root = Nodes().FindByKind(NODE_TBL_ROOT);
    folder_ = session.AddChildNode(root, NODE_TBL_FOLDER, "受注系");
    // CUSTOMER shares its CUST_NO column's entries with ORDERS, as a
    // project read from its files does.
    CZVRKTable* customer = AddTable(root, "CUSTOMER", "顧客");
    AddColumn(customer, "CUST_NO", "顧客番号", "VARCHAR2", "10");
    CZVRKTable* orders = AddTable(folder_, "ORDERS", "受注");
    AddColumn(orders, "ORDER_NO", "受注番号", "NUMBER", "8");
    AddColumn(orders, "ORDERED", "受注日", "DATE", "");
    AddColumn(orders, "STATE", "状態", "VARCHAR2", "2");
    AddColumn(orders, "AMOUNT", "金額", "NUMBER", "10,2");
    orders->AddAttrCopy(*customer->GetAttrAt(0))->SetNo(5);
    orders->SortAttrs();
    // Saved and read again: the entries are shared as they are in any
    // project opened from its files.
    ASSERT_TRUE(session.SaveProject());
    Reopen();
    ordersBefore_ = Columns(*Orders());
    customerBefore_ = Columns(*Customer());
  }

  CZVRKNodeArray& Nodes() { return *session.GetNodeArray(); }
  CZVRKTableList& Tables() { return *session.GetTableList(); }
  CZVRKTable* Orders() { return Tables().FindByName("ORDERS", 0); }
  CZVRKTable* Customer() { return Tables().FindByName("CUSTOMER", 0); }
  std::string Work() const { return files::Join(tmp / "Sales", "_work"); }

  CZVRKTable* AddTable(CZVRKNode* parent, const char* physical, const char* logical) {
    CZVRKNode* node = session.NewTableNode(parent);
    session.GetTableNaming(node)->ApplyNames(physical, logical, "");
    return Tables().FindByNode(node);
  }
  static void AddColumn(CZVRKTable* t, const char* physical, const char* logical, const char* type,
                        const char* size) {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(physical);
    a->SetLogicalName(logical);
    a->SetTypeName(1, type);
    a->SetSize(size);
    a->SetNo(t->GetAttrSize());
  }

  void Reopen() {
    session.CloseProject();
    ASSERT_TRUE(session.OpenProject(tmp / "Sales/Sales.wqp"));
  }

  // An edit as the definition screen makes it.
  void Edit(CZVRKTable* t, int column, int code, const std::string& text) {
    CZResultTableList results;
    ASSERT_EQ(Tables().ApplyAttrEdit(code, text, 1, t->GetAttrAt(column), results), 0);
  }

  // Every table other than ORDERS and CUSTOMER, in list order.
  std::vector<CZVRKTable*> Copies() {
    std::vector<CZVRKTable*> out;
    for (int i = 0; i < Tables().GetSize(); ++i) {
      CZVRKTable* t = Tables().GetAt(i);
      if (t != Orders() && t != Customer()) out.push_back(t);
    }
    return out;
  }

  // Each way a table definition is copied: the tree's and the ribbon's
  // command, a Ctrl-drag of the table, a Ctrl-drag of its folder.
  static constexpr const char* kCopyPaths[] = {"テーブル定義コピー", "drag-copy of the table",
                                               "drag-copy of its folder"};
  void CopyOrders(int path) {
    CZVRKNode* node = Orders()->GetNode();
    switch (path) {
      case 0: ASSERT_EQ(session.CopyNode(node), 1); break;
      case 1:
        ASSERT_TRUE(DropBranch(Nodes(), node, Nodes().FindByKind(NODE_TBL_LIST), true, session.GetBranchCopier()).done);
        break;
      default:
        ASSERT_TRUE(DropBranch(Nodes(), Nodes().FindById(node->GetParentId()), Nodes().FindByKind(NODE_TBL_ROOT), true,
                               session.GetBranchCopier())
                        .done);
        break;
    }
  }

  CZVRKNode* folder_ = nullptr;
  std::string ordersBefore_, customerBefore_;
};

TEST_F(TableCopiesTest, AnEditOfACopyOrOfItsOriginalChangesThatTableAlone) {
  for (int path = 0; path < 3; ++path) {
    for (bool inCopy : {true, false}) {
      SCOPED_TRACE(std::string(kCopyPaths[path]) + (inCopy ? ", edited in the copy" : ", edited in the original"));
      Build();
      if (HasFatalFailure()) return;
      CopyOrders(path);
      if (HasFatalFailure()) return;
      ASSERT_EQ(Copies().size(), 1u);
      const std::string copyName = Copies()[0]->GetPhysicalName();
      EXPECT_EQ(copyName, "ORDERS~01");
      ASSERT_EQ(Columns(*Copies()[0]), ordersBefore_);
      auto editedTable = [&] { return inCopy ? Tables().FindByName(copyName, 0) : Orders(); };
      auto otherTable = [&] { return inCopy ? Orders() : Tables().FindByName(copyName, 0); };
      std::string editedNow = ordersBefore_;
      auto expectApart = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(editedTable(), nullptr);
        ASSERT_NE(otherTable(), nullptr);
        EXPECT_EQ(Columns(*editedTable()), editedNow);
        EXPECT_EQ(Columns(*otherTable()), ordersBefore_);
        EXPECT_EQ(Columns(*Customer()), customerBefore_);
      };
      for (int f = 0; f < 4; ++f) {
        Edit(editedTable(), f, kFields[f].code, kFields[f].text);
        editedNow = WithEdit(editedNow, f, kFields[f].code, kFields[f].text);
        expectApart(kFields[f].what);
      }
      ASSERT_TRUE(session.SaveProject());
      expectApart("after the save");
      EXPECT_EQ(ColumnsInFile(Work(), editedTable()->GetFileName()), editedNow);
      EXPECT_EQ(ColumnsInFile(Work(), otherTable()->GetFileName()), ordersBefore_);
      EXPECT_EQ(ColumnsInFile(Work(), "CUSTOMER"), customerBefore_);
      Reopen();
      expectApart("after opening it again");
      // The other table, edited after the reopen, changes alone too.
      Edit(otherTable(), 0, kColLogicalName, "注文番号");
      EXPECT_EQ(Columns(*editedTable()), editedNow);
      EXPECT_EQ(Columns(*otherTable()), WithEdit(ordersBefore_, 0, kColLogicalName, "注文番号"));
    }
  }
}

// ORDERS copied 21 times, then each copy edited in turn (column k of the
// k-th field by turns, with a text of its own): every table keeps what
// it was given, in memory, in the files and when opened again; the same
// when the edits run inside one edit batch, as 全て置換 runs them.
TEST_F(TableCopiesTest, TwentyOneCopiesEditedOneByOneStayApart) {
  for (bool inBatch : {false, true}) {
    SCOPED_TRACE(inBatch ? "inside an edit batch" : "one by one");
    Build();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 21; ++i) ASSERT_EQ(session.CopyNode(Orders()->GetNode()), 1);
    std::vector<CZVRKTable*> copies = Copies();
    ASSERT_EQ(copies.size(), 21u);
    std::vector<std::string> names, expected;
    for (CZVRKTable* t : copies) {
      names.push_back(t->GetPhysicalName());
      expected.push_back(ordersBefore_);
    }
    EXPECT_EQ(names.front(), "ORDERS~01");
    EXPECT_EQ(names.back(), "ORDERS~21");
    auto expectAll = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(Columns(*Orders()), ordersBefore_);
      EXPECT_EQ(Columns(*Customer()), customerBefore_);
      for (size_t k = 0; k < names.size(); ++k) {
        CZVRKTable* t = Tables().FindByName(names[k], 0);
        ASSERT_NE(t, nullptr) << names[k];
        EXPECT_EQ(Columns(*t), expected[k]) << names[k];
      }
    };
    {
      std::unique_ptr<CZVRKTableList::AttrEditBatch> batch;
      if (inBatch) batch = std::make_unique<CZVRKTableList::AttrEditBatch>(&Tables());
      for (size_t k = 0; k < copies.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        const Field texts[] = {{"", kColPhysicalName, nullptr}, {"", kColLogicalName, nullptr},
                               {"", kColType, nullptr}, {"", kColSize, nullptr}};
        Field field = texts[k % 4];
        std::string text = field.code == kColPhysicalName ? cp932::Format("ORDER_NO_%d", n)
                           : field.code == kColLogicalName ? cp932::Format("受注日%d", n)
                           : field.code == kColType        ? std::string(n % 2 ? "CHAR" : "NVARCHAR2")
                                                           : cp932::Format("%d,2", 10 + n);
        Edit(copies[k], static_cast<int>(k % 4), field.code, text);
        expected[k] = WithEdit(ordersBefore_, static_cast<int>(k % 4), field.code, text);
        expectAll(cp932::Format("after editing %s", names[k].c_str()).c_str());
        if (HasFailure()) return;
      }
    }
    ASSERT_TRUE(session.SaveProject());
    expectAll("after the save");
    EXPECT_EQ(ColumnsInFile(Work(), "ORDERS"), ordersBefore_);
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(ColumnsInFile(Work(), names[k]), expected[k]) << names[k];
    Reopen();
    expectAll("after opening it again");
  }
}

}  // namespace

/*
 * Picks, by the node's kind, the model object and the workbook name, joins the name to the project
 * folder and starts one export on an object made for that run. Names that come from the model are
 * checked before the export object is made, so a refused name starts nothing. The outcome of each
 * started call passes through Finish, which shows the failure message.
 */
#include "app/excel_output.h"

#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

const char kFailed[] = "Excel出力に失敗しました。";
const char kNoName[] = "名称がセットされていないので作成できません。";
// A name that would lead the workbook out of the project folder.
const char kUnsafeName[] = "名称に使用できない文字が含まれているので作成できません。";

// The path carries no extension here; CZExcelRunner::RunExcelTool appends ".xls" to the path it is
// given.
std::string OutputPath(const ExcelOutputContext& c, const std::string& name) {
  return files::Join(c.projectFolder, name);
}

// Callers pass `run && run->Export...`, so a factory that gave null lands here as 0 and is
// reported like a failed export.
int Finish(int started, PromptIcon icon) {
  if (started) return 1;
  Prompts().Message(kFailed, PromptButtons::kOk, icon);
  return 0;
}

// The run's export, or null when none can be made (no project).
std::unique_ptr<CZExcelExport> MakeRun(const ExcelOutputContext& c) { return c.makeExport ? c.makeExport() : nullptr; }

}  // namespace

int ExportNodeToExcel(CZVRKNode* node, const ExcelOutputContext& c) {
  if (!node || !c.makeExport) return 0;
  const PromptIcon info = PromptIcon::kInformation;
  switch (node->GetKind()) {
    case NODE_TBL_LIST: {
      // The export object dies when the case returns, while the started program may still be
      // working, so a run must not need it after the call.
      auto run = MakeRun(c);
      return Finish(run && run->ExportTableList(OutputPath(c, "テーブル一覧"), c.tables), info);
    }
    case NODE_TBL: {
      CZVRKTable* table = c.tables ? c.tables->FindByNode(node) : nullptr;
      if (!table) {
        Prompts().Message("テーブルが存在しないので作成できません", PromptButtons::kOk, info);
        return 0;
      }
      // The physical name wins; with physical "" and logical "顧客" the workbook is named "顧客".
      std::string name = !table->GetPhysicalName().empty() ? table->GetPhysicalName() : table->GetLogicalName();
      if (name.empty()) {
        Prompts().Message(kNoName, PromptButtons::kOk, info);
        return 0;
      }
      if (!files::IsSafeName(name)) {
        Prompts().Message(kUnsafeName, PromptButtons::kOk, info);
        return 0;
      }
      auto run = MakeRun(c);
      return Finish(run && run->ExportTableDefinition(OutputPath(c, name), table), info);
    }
    case NODE_HISTORY: {
      auto run = MakeRun(c);
      return Finish(run && run->ExportChangeHistory(OutputPath(c, "履歴一覧")), PromptIcon::kDefault);
    }
    case NODE_CODE_LIST: {
      auto run = MakeRun(c);
      return Finish(run && run->ExportCodeList(OutputPath(c, "コード一覧")), info);
    }
    case NODE_CODE: {
      CZCode_Arry* code = c.codes ? c.codes->FindByNode(node) : nullptr;
      // Ends without a message, unlike the table case above.
      if (!code) return 0;
      // The node's own name comes first; the code table's name is used only when the node has
      // none.
      std::string name = !node->GetName().empty() ? node->GetName() : code->GetName();
      if (name.empty()) {
        Prompts().Message(kNoName);
        return 0;
      }
      if (!files::IsSafeName(name)) {
        Prompts().Message(kUnsafeName);
        return 0;
      }
      auto run = MakeRun(c);
      return Finish(run && run->ExportCodeTable(OutputPath(c, name), code), info);
    }
    default:
      return 0;
  }
}

int ExportAllTablesToExcel(const ExcelOutputContext& c) {
  if (!c.makeExport) return 0;
  // The name is fixed, so no name check is needed.
  auto run = MakeRun(c);
  return Finish(run && run->ExportAll(OutputPath(c, "全テーブル")), PromptIcon::kInformation);
}

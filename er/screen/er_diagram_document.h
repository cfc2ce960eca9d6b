// The document of an ER diagram screen: it links the tree node and the
// node's diagram model, which the project's list of diagram models owns.
// A model is loaded from its file the first time its node is opened while
// the project is open; later openings reuse it with its unsaved changes.
#pragma once

#include <string>

#include "app/display_documents.h"
#include "platform/folder_transaction.h"

class CZEntAryList;
class CZEREntityArray;

class CZDspERDrowDoc : public CZDspDocument {
 public:
  static constexpr const char* kUnreadTables =
      "次のテーブル定義ファイルを全部は読み込めなかったため、このER図は表示だけで、保存されません"
      "（ER図のファイルは元のまま残ります）。";

  CZDspERDrowDoc() = default;
  // Hands the model's modified flag to the node.
  ~CZDspERDrowDoc() override;

  // Binds the node and its model (found in the list, else added and
  // loaded from the node's file under the hold holdForReading gives).
  // Returns 1; 0 when the hold was not had (its source said why): no
  // model is bound.
  int AttachNode(CZVRKNode* node, CZEntAryList* models, const std::string& projectFolder,
                 const files::ReadHoldSource& holdForReading = {});
  // Mode 1 loads the node's diagram file into the model: 1 on success, 0
  // when there is no file, when it could not be read whole, or when it
  // shows a table whose definition was read only in part (GetLoadError;
  // the model is then kept from being saved over its file).
  int SerializeERFile(int mode);

  CZEREntityArray* GetModel() const { return model_; }
  // The folder of the project file (its "_work" folder lies in it).
  const std::string& GetProjectFolder() const { return projectFolder_; }
  int GetRelInfoDisp() const;
  void SetRelInfoDisp(int flag);
  // Why the diagram's file could not be read when it was loaded; empty
  // when it was read whole or does not exist.
  const std::string& GetLoadError() const { return loadError_; }

 private:
  CZEREntityArray* model_ = nullptr;
  std::string projectFolder_;
  std::string loadError_;
};

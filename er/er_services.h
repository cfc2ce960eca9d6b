// What the diagram editor needs from the application: the drawing
// settings and the open project's table definitions. The application
// installs them; until then the editor works with default settings and no
// project (tables then stay unbound). Questions go through Prompts().
#pragma once

class CZVRKProp;
class CZVRKTableList;
class CZVRKTable;

namespace er {

// The settings in use; never null (a default object until one is set).
CZVRKProp& Settings();
// Installs the settings (not owned); nullptr restores the default.
void SetSettings(CZVRKProp* prop);

// The open project's table list, or null without a project.
CZVRKTableList* ProjectTables();
void SetProjectTables(CZVRKTableList* tables);
// The definition bound to a tree node id, or null.
CZVRKTable* FindTableOfNode(int nodeId);

// The selection range of the settings (hit tolerance, logical units).
double SelectRange();
// Horizontal and vertical grid sizes (never below 1).
void GridSize(int& x, int& y);
// Text offsets of the settings.
void TextOffset(int& x, int& y);

}  // namespace er

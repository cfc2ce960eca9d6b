// Makes ER diagram nodes open the diagram screen: the document bound to
// the node's model and the view on the main window's notebook.
#pragma once

void RegisterErScreen();

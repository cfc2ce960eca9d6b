// The program's composition: the one place that knows every part of
// Orvane by name and wires them together. The shell (app/) reaches the
// grid screens, the diagram editor and the find window only through the
// ports it declares; what fills them is chosen here.
#pragma once

class CQuillmarkApp;
class PromptService;

// The application with its parts: the grid control's class as the one
// component class the program cannot run without, the find and replace
// window, the diagram editor's settings and the project's ER diagrams.
// prompts: as CQuillmarkApp's (null for the on-screen message boxes).
CQuillmarkApp* NewOrvaneApplication(PromptService* prompts = nullptr);

// Every node screen outside the shell, registered by node kind: the grid
// screens of the definition editors and the ER diagram screen.
void RegisterNodeScreens();

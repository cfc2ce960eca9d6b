// What the application object carries for the open project, without the
// window toolkit: its own system-information holder, the holder that reading
// and writing a project use right now, the open project's node array and
// the host through which the project reaches the screen, and the find
// window's search condition.
#pragma once

#include "app/document_ports.h"
#include "app/system_info.h"
#include "model/search_condition.h"

class CZVRKNodeArray;

class CZAppContext {
 public:
  CZAppContext() = default;
  CZAppContext(const CZAppContext&) = delete;
  CZAppContext& operator=(const CZAppContext&) = delete;

  // The application's own holder.
  CZDlgSysInput& GetSysInput() { return m_sysInput; }
  // The holder that project reading and writing use; the application's
  // own one except while a snapshot is written with a holder of its own.
  CZDlgSysInput& GetCurrentSysInput() { return m_current ? *m_current : m_sysInput; }
  void SetCurrentSysInput(CZDlgSysInput* holder) { m_current = holder; }

  CZVRKNodeArray* GetProjectNodeArray() const { return m_nodes; }
  void SetProjectNodeArray(CZVRKNodeArray* nodes) { m_nodes = nodes; }

  // The find window's condition, kept for the whole run.
  CZSearchCond& GetSearchCond() { return m_searchCond; }

  // Never null: a silent host until the application installs its own.
  CZAppHost& Host() { return m_host ? *m_host : m_defaultHost; }
  void SetHost(CZAppHost* host) { m_host = host; }

 private:
  CZDlgSysInput m_sysInput;
  CZDlgSysInput* m_current = nullptr;
  CZVRKNodeArray* m_nodes = nullptr;
  CZAppHost* m_host = nullptr;
  CZAppHost m_defaultHost;
  CZSearchCond m_searchCond;
};

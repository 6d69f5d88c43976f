#pragma once

#include <QString>

namespace vel::platform {

// What one workstation says of itself, in the file VELDRANO18_INSTALACAO.INI of its configuration
// folder (lines "key = value"; the key is matched without regard to case, the last line wins):
//   cRSS        = the installation code, key of every installation setting
//   Computador  = a computer name that replaces the host name (a workstation known by another name)
//   Atualiza    = where the update of kinds "REDE LOCAL" and "SERVIDOR" takes its executables from
//   NovaVersao  = the folder those executables are staged into
// The file belongs to the workstation, not to a user: no per-user setting changes these values.
QString workstationFileName();

// The value of one key of that file; the empty text when the file or the key is missing.
QString workstationSetting(const QString& key);

// The workstation's name: the override of the file, else the host name without its domain; upper
// case, at most 15 characters, as the installation's workstation records hold it.
QString computerName();

// The installation code of the file; 0 when the file gives none (no installation record then
// matches, and the screens that need one go their error path).
qint64 installationCode();

// The update folders: the file's values, or the installation's defaults.
QString updateSourcePattern();
QString updateStagingFolder();

}  // namespace vel::platform

; The Windows installer: puts Glimmerfall.scr into the real System32, where Windows' Screen Saver
; settings list savers, makes it the current user's saver and registers an uninstaller.
; scripts/package.sh runs it: makensis -DVALUES=<build>/installer_values.nsh -DOUTDIR=<dist> ...
; Silent install and uninstall: /S.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${VALUES}"
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define SCR_NAME "Glimmerfall.scr"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimmerfall"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Glimmerfall"
OutFile "${OUTDIR}\Glimmerfall-${GLIMMERFALL_VERSION}-setup.exe"
InstallDir "$PROGRAMFILES64\Glimmerfall"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${GLIMMERFALL_VERSION_QUAD}"
VIFileVersion "${GLIMMERFALL_VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Glimmerfall"
VIAddVersionKey /LANG=1033 "CompanyName" "Glimmerfall"
VIAddVersionKey /LANG=1033 "FileDescription" "Glimmerfall screen saver setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${GLIMMERFALL_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${GLIMMERFALL_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright the Glimmerfall developers"

; Glimmerfall's own face: its name in the branding line, its side picture on the welcome and
; finish pages, its icon in the title bar and in the header of every other page.
BrandingText "Glimmerfall ${GLIMMERFALL_VERSION}"
!define MUI_ICON "${GLIMMERFALL_ICON}"
!define MUI_UNICON "${GLIMMERFALL_ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${GLIMMERFALL_SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${GLIMMERFALL_SIDE_PICTURE}"
!define MUI_FINISHPAGE_RUN
!define MUI_WELCOMEPAGE_TEXT "Setup will install the Glimmerfall screen saver for all users of this \
  computer and make it your screen saver.$\r$\n$\r$\nClick Install to start the installation."
!define MUI_FINISHPAGE_RUN_TEXT "Open the Screen Saver settings"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Both halves write the machine's 64-bit registry view and the real System32. A 64-bit installer
; sees no redirection; turning it off says so where the paths are used, whatever the stub.
!macro UseRealSystemFolders
  SetRegView 64
  ${DisableX64FSRedirection}
!macroend

!macro RequireAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "Installing or removing Glimmerfall needs an administrator." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Glimmerfall needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro RequireAdministrator
  SetShellVarContext all
  !insertmacro UseRealSystemFolders
FunctionEnd

Function un.onInit
  !insertmacro RequireAdministrator
  SetShellVarContext all
  !insertmacro UseRealSystemFolders
FunctionEnd

; Windows' own way to open the Screen Saver settings on a given saver.
Function OpenScreenSaverSettings
  Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $SYSDIR\${SCR_NAME}'
FunctionEnd

Section "Glimmerfall" SectionSaver
  SetOutPath "$SYSDIR"
  File "/oname=${SCR_NAME}" "${GLIMMERFALL_SCR}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The saver of the user who installs it.
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\${SCR_NAME}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Glimmerfall screen saver"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${GLIMMERFALL_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Glimmerfall"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\${SCR_NAME},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${GLIMMERFALL_WEB_ADDRESS}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionSaver} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SYSDIR\${SCR_NAME}"
  ; Another saver chosen since is the user's choice and stays.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == "$SYSDIR\${SCR_NAME}"
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

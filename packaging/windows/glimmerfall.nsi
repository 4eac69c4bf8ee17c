; The Windows installer: puts Glimmerfall.scr into the real System32, where Windows' Screen Saver
; settings list savers, makes it the current user's saver if they choose (remembering the saver
; they had, which the uninstaller gives back) and registers an uninstaller.
; scripts/package.sh runs it: makensis -DVALUES=<build>/installer_values.nsh -DOUTDIR=<dist> ...
; Silent install and uninstall: /S. /KEEPSAVER installs without making Glimmerfall the saver.
; The silent uninstaller keeps the user's settings; the uninstaller always removes the rooms
; painted for the user's screens (a cache the saver makes again).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${VALUES}"
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include Sections.nsh

!define SCR_NAME "Glimmerfall.scr"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimmerfall"
!define DESKTOP_KEY "Control Panel\Desktop"
; Per user, as the saver is: what was the user's saver before Glimmerfall was made theirs.
!define MEMORY_KEY "Software\Glimmerfall\Installer"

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
  computer and, if you choose, make it your screen saver.$\r$\n$\r$\nClick Next to continue."
; The one choice: whether Glimmerfall becomes the user's saver (ticked; /KEEPSAVER unticks it).
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_PAGE_HEADER_TEXT "Your screen saver"
!define MUI_PAGE_HEADER_SUBTEXT "Choose whether Glimmerfall becomes your screen saver."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Glimmerfall is installed for all users of this computer. \
  Untick the box to keep your current screen saver; you can choose Glimmerfall later in the \
  Screen Saver settings. Click Install to start the installation."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Your choice:"
!define MUI_FINISHPAGE_RUN_TEXT "Open the Screen Saver settings"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The saver itself lives in System32; only the uninstaller lives in the folder the page shows.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Glimmerfall.scr will be removed from $SYSDIR, and the \
  uninstaller from the folder below. If Glimmerfall is your screen saver, the one you had before \
  it becomes yours again. Where you have settings, you are asked whether to remove them too."
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Folder:"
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

Function un.onInit
  !insertmacro RequireAdministrator
  SetShellVarContext all
  !insertmacro UseRealSystemFolders
FunctionEnd

; Windows' own way to open the Screen Saver settings on a given saver.
Function OpenScreenSaverSettings
  Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $SYSDIR\${SCR_NAME}'
FunctionEnd

Section "-Glimmerfall" SectionSaver
  SetOutPath "$SYSDIR"
  File "/oname=${SCR_NAME}" "${GLIMMERFALL_SCR}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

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

; RememberValue NAME: the user's desktop value NAME as it is now, and whether it was there at all.
!macro RememberValue NAME
  ClearErrors
  ReadRegStr $1 HKCU "${DESKTOP_KEY}" "${NAME}"
  ${If} ${Errors}
    WriteRegStr HKCU "${MEMORY_KEY}" "${NAME}.Set" "0"
  ${Else}
    WriteRegStr HKCU "${MEMORY_KEY}" "${NAME}.Set" "1"
    WriteRegStr HKCU "${MEMORY_KEY}" "${NAME}" $1
  ${EndIf}
!macroend

; GiveBackValue NAME: the remembered value in place again, or none where there was none.
!macro GiveBackValue NAME
  ReadRegStr $1 HKCU "${MEMORY_KEY}" "${NAME}.Set"
  ReadRegStr $2 HKCU "${MEMORY_KEY}" "${NAME}"
  ${If} $1 == "1"
    WriteRegStr HKCU "${DESKTOP_KEY}" "${NAME}" $2
  ${ElseIf} $1 == "0"
    DeleteRegValue HKCU "${DESKTOP_KEY}" "${NAME}"
  ${EndIf}
!macroend

; The saver of the user who installs it, if they choose.
Section "Make Glimmerfall my screen saver" SectionMakeCurrent
  ; A reinstall over Glimmerfall keeps what was remembered the first time.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 != "$SYSDIR\${SCR_NAME}"
    DeleteRegKey HKCU "${MEMORY_KEY}"
    !insertmacro RememberValue "SCRNSAVE.EXE"
    !insertmacro RememberValue "ScreenSaveActive"
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\${SCR_NAME}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
SectionEnd

; RemovePaintingCache FOLDER: the paintings in FOLDER\Cache, then that folder and FOLDER when it
; leaves them empty; nothing when either is missing or a reparse point (a junction, a link).
!macro RemovePaintingCache FOLDER
  ${GetFileAttributes} "${FOLDER}" "REPARSE_POINT" $0
  ${GetFileAttributes} "${FOLDER}\Cache" "REPARSE_POINT" $1
  ${If} $0 == "0"
  ${AndIf} $1 == "0"
    Delete "${FOLDER}\Cache\room-??-*.rgb"
    Delete "${FOLDER}\Cache\room-??-*.rgb.part"
    RMDir "${FOLDER}\Cache"
    RMDir "${FOLDER}"
  ${EndIf}
!macroend

Section "Uninstall"
  Delete "$SYSDIR\${SCR_NAME}"
  ; Another saver chosen since is the user's choice and stays; while Glimmerfall is theirs, the
  ; saver they had before, and whether saving was on, come back (with nothing remembered, as
  ; after an older installer, Glimmerfall is only taken out).
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == "$SYSDIR\${SCR_NAME}"
    ReadRegStr $1 HKCU "${MEMORY_KEY}" "SCRNSAVE.EXE.Set"
    ${If} $1 == ""
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${Else}
      !insertmacro GiveBackValue "SCRNSAVE.EXE"
      !insertmacro GiveBackValue "ScreenSaveActive"
    ${EndIf}
  ${EndIf}
  DeleteRegKey HKCU "${MEMORY_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Glimmerfall"

  ; The settings are the user's own, in their own AppData: asked about, and kept when silent.
  SetShellVarContext current
  ${If} ${FileExists} "$APPDATA\Glimmerfall\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Also remove your Glimmerfall settings ($APPDATA\Glimmerfall)?" /SD IDNO IDNO keepSettings
    RMDir /r "$APPDATA\Glimmerfall"
  keepSettings:
  ${EndIf}
  ; The rooms the saver painted for this user's screens, in their own local AppData: only the
  ; names the saver writes there, then the folders once empty; a junction in the folder's place is
  ; not followed. Reinstalling over Glimmerfall never runs this, so an upgrade keeps them.
  !insertmacro RemovePaintingCache "$LOCALAPPDATA\Glimmerfall"
  SetShellVarContext all

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

; After the sections, whose indexes it names.
Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Glimmerfall needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro RequireAdministrator
  SetShellVarContext all
  !insertmacro UseRealSystemFolders
  ; /KEEPSAVER: the user's own saver stays theirs (the choice starts unticked).
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/KEEPSAVER" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SectionMakeCurrent}
  ${EndIf}
FunctionEnd

; The Windows installer: makensis -DVERSION=… -DSTAGE=folder -DOUTFILE=…exe -DICON=…ico
; (scripts/package-windows). Installs the folder into Program Files, a Start-menu entry, and an
; uninstaller listed among the system's apps; German or English as the system speaks.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define APP "EKD 500"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ekd500"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "The ekd500 developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "The ekd500 developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ekd500.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--home"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is taken where the system speaks neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString ShortcutDescription ${LANG_ENGLISH} "Front panel and station list for the RFT EKD 500"
LangString ShortcutDescription ${LANG_GERMAN} "Frontplatte und Stationsliste für den RFT EKD 500"

; What the installer puts into its folder, by name: a folder the user chose may hold more.
!macro RemoveOwnFiles un
Function ${un}RemoveOwnFiles
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\fonts"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\ekd500.exe"
  Delete "$INSTDIR\ekd500.com"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\uninstall.exe"
FunctionEnd
!macroend
!insertmacro RemoveOwnFiles ""
!insertmacro RemoveOwnFiles "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "This program needs a 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "ekd500"
  SetShellVarContext all
  ; An update takes away what an older version put there, and nothing else of the folder.
  Call RemoveOwnFiles
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; From the Start menu the station list and settings live in the user's own folders (--home).
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\ekd500.exe" "--home" "$INSTDIR\ekd500.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutDescription)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ekd500.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The ekd500 developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The user's station list, settings and recordings are theirs: the uninstaller leaves them.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"
  Call un.RemoveOwnFiles
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The Windows installer: puts Zandrel in the current user's own programs folder,
; without administrator rights, with a Start-menu shortcut and an entry in
; Windows' list of installed programs; its uninstaller takes all of that away.
;
;   makensis -V2 -DVERSION=1.00 -DEXE=/abs/zandrel.exe \
;            -DICON=/abs/assets/icon/zandrel-windows.ico \
;            -DOUTFILE=/abs/zandrel-1.00-setup.exe windows/installer.nsi
;
; VERSION  the game's version, shown in Windows' list of installed programs
; EXE      the game built for Windows, a single program needing no other file
; ICON     the icon of the installer and the uninstaller
; OUTFILE  the installer to write
; makensis reads relative paths from this script's folder, so give absolute ones.
;
; The same inputs give the same installer, byte for byte: nothing here depends
; on the time of the build, nor on the time stamps of the input files.

!ifdef VERSION & EXE & ICON & OUTFILE
!else
  !error "define VERSION, EXE, ICON and OUTFILE (see the top of this script)"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Stored file times would make the installer depend on when the game was
; built; installed files get the time they are installed instead.
SetDateSave off
ManifestDPIAware true
RequestExecutionLevel user

; Also the name of the mutex the game holds while it runs.
!define APP_ID "org.zandrel.Zandrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define SHORTCUT "$SMPROGRAMS\Zandrel.lnk"

Name "Zandrel"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zandrel"
; An update or a reinstall goes where the game already is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
BrandingText "Zandrel ${VERSION}"

!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zandrel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Windows keeps a running program's file: replacing or removing it would fail
; half-way, so both stop before changing anything while the game runs. Checked
; at start-up and again just before the work, as the game may have been started
; while the pages were shown.
!macro StopIfGameRuns
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${APP_ID}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_OK|MB_ICONSTOP "Zandrel 正在运行，请先关闭游戏。" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext current
  !insertmacro StopIfGameRuns
FunctionEnd

Section "Zandrel" Game
  !insertmacro StopIfGameRuns
  SetOutPath "$INSTDIR"
  File "/oname=zandrel.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\zandrel.exe" "" "$INSTDIR\zandrel.exe" 0

  ; A copy installed earlier in another folder would stay behind, a second
  ; game that Windows no longer lists.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
    Delete "$0\zandrel.exe"
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  ; Written afresh, so that no value of an older version is left.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Zandrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\zandrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "Zandrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
  SectionGetSize ${Game} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Function un.onInit
  SetShellVarContext current
  !insertmacro StopIfGameRuns
FunctionEnd

; Only what the installer put there: the folder goes only once it is empty, as
; it may have been one of the user's own.
Section "Uninstall"
  !insertmacro StopIfGameRuns
  Delete "$INSTDIR\zandrel.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "${SHORTCUT}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; answerbook-setup.exe: installs answerbook for the student who runs it,
; without administrator rights, into %LOCALAPPDATA%\Programs\answerbook, with
; a Start-menu entry, a desktop shortcut and an entry in the user's
; Add/Remove programs. Its uninstaller takes away only what it put there:
; the record files in c:\zelmwork and on the LAN drive are the student's
; work and stay.
;
; Built by cmake/WindowsInstaller.cmake with makensis, which passes:
;   VERSION       the project's version, 0.1.0
;   VERSION_QUAD  the same in four parts, 0.1.0.0
;   PROGRAM       the answerbook.exe to install
;   REPORT        answerbook-report.exe to install beside it (optional)
;   ICON          data/answerbook.ico
;   SIDE_PICTURE  data/windows/installer-side.bmp
;   OUTFILE       the installer to write

!ifndef VERSION | VERSION_QUAD | PROGRAM | ICON | SIDE_PICTURE | OUTFILE
  !error "makensis needs -DVERSION, -DVERSION_QUAD, -DPROGRAM, -DICON, -DSIDE_PICTURE and -DOUTFILE"
!endif

; A 64-bit installer for a 64-bit program: a Windows that cannot run the
; one cannot run the other.
Target amd64-unicode
; The student's own rights are enough: nothing is written outside the
; student's profile, so Windows never asks for an administrator.
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\answerbook"

Name "answerbook"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\answerbook"
; Installing again goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "answerbook ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "answerbook"
VIAddVersionKey /LANG=1033 "FileDescription" "answerbook setup"
VIAddVersionKey /LANG=1033 "CompanyName" "answerbook maintainers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright answerbook maintainers"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This installs answerbook ${VERSION} for you alone: no administrator is needed.$\r$\n$\r$\nIt adds answerbook to the Start menu and puts a shortcut on your desktop. Your record files are kept in c:\zelmwork (or in the LAN folder on drive i:), not in the program's folder."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\answerbook.exe"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "answerbook, its Start-menu entry and its desktop shortcut will be removed. Your record files in c:\zelmwork and in the LAN folder stay where they are."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The Start menu and the desktop of the student, not of every user.
Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "answerbook" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=answerbook.exe" "${PROGRAM}"
!ifdef REPORT
  File "/oname=answerbook-report.exe" "${REPORT}"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\answerbook.lnk" "$INSTDIR\answerbook.exe" "" "$INSTDIR\answerbook.exe" 0 \
    SW_SHOWNORMAL "" "Answer an assignment line by line, with a written record for the instructor"
  CreateShortCut "$DESKTOP\answerbook.lnk" "$INSTDIR\answerbook.exe" "" "$INSTDIR\answerbook.exe" 0 \
    SW_SHOWNORMAL "" "Answer an assignment line by line, with a written record for the instructor"

  ; The entry in Add/Remove programs (Apps & features) of this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "answerbook"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "answerbook maintainers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\answerbook.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Each file by its name, never the folder with all it holds: a record file
; or anything else the student saved in the program's folder stays, and so
; does the folder then. c:\zelmwork is not touched at all.
Section "Uninstall"
  Delete "$INSTDIR\answerbook.exe"
  Delete "$INSTDIR\answerbook-report.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\answerbook.lnk"
  Delete "$DESKTOP\answerbook.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

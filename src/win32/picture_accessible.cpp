/*
 * Answers a screen reader's request for a picture box's client area by wrapping the system's
 * standard accessible object of its window. For the box itself the wrapper answers name,
 * description and role, looking up the PictureBoxWindow by its window handle anew on each call.
 * Every other call, and every child id, goes to the system's object. pictureAccessibleResult
 * builds the wrapper, hands it out with LresultFromObject and drops its own reference, so the
 * reader's references decide how long it lives. When the last one goes, it releases the system's
 * object.
 */
#include "win32/picture_accessible.h"

#include <oleacc.h>

#include "win32/picture_box_window.h"

namespace answerbook {
namespace {

// Only a VT_I4 variant holding CHILDID_SELF names the box itself; a variant of any other type or
// value is passed to the system's object.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The caller owns the new BSTR and frees it. An empty text still gives a valid empty BSTR and
// S_OK; only a failed allocation gives E_OUTOFMEMORY.
HRESULT stringResult(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's object of the box with the three answers that make it a
// described picture; everything else is the system's.
class PictureAccessible final : public IAccessible {
 public:
  // Takes over the one reference to `system` that CreateStdAccessibleObject returned; the
  // destructor gives it back.
  PictureAccessible(HWND box, IAccessible* system) : box_(box), system_(system) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer answers all
    // three; each success adds the reference that COM expects the caller to release.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Lets a reader find the window, as the system's objects do.
    if (iid == __uuidof(IOleWindow)) return system_->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Interlocked, so that AddRef and Release called from different threads still keep an exact
  // count.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    // The count is read from the decrement's own result, never from the field again, so only one
    // caller can see zero and delete.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return system_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
  }

  // IAccessible: the box's own answers.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!isSelf(child)) return system_->get_accName(child, name);
    // The box is found anew on each call; once its window is destroyed the property is gone, `of`
    // gives nullptr and the answer is E_FAIL.
    const PictureBoxWindow* box = PictureBoxWindow::of(box_);
    return box != nullptr ? stringResult(box->name(), name) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!isSelf(child)) return system_->get_accDescription(child, description);
    // Built from the current number of circles and whether a picture is stored, so the text
    // follows every later circle() or setPicture().
    const PictureBoxWindow* box = PictureBoxWindow::of(box_);
    return box != nullptr ? stringResult(box->description(), description) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!isSelf(child)) return system_->get_accRole(child, role);
    // Written in place, so a null pointer must be refused here rather than passed on.
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_GRAPHIC;
    return S_OK;
  }

  // IAccessible: the system's answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return system_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return system_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return system_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return system_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  // Private, so the object ends only through Release.
  ~PictureAccessible() { system_->Release(); }

  // The creator's reference, which pictureAccessibleResult holds until LresultFromObject has taken
  // its own.
  LONG references_ = 1;
  HWND box_;  // the box itself may be gone while a reader still holds this
  IAccessible* system_;
};

}  // namespace

LRESULT pictureAccessibleResult(HWND box, WPARAM wParam) {
  IAccessible* system = nullptr;
  // A failure, or a success without an object, gives 0, and the box then leaves the message to
  // DefWindowProcW.
  if (FAILED(::CreateStdAccessibleObject(box, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&system))) ||
      system == nullptr) {
    return 0;
  }
  auto* accessible = new PictureAccessible(box, system);
  // LresultFromObject adds the reference the reader will hold. Releasing the creator's reference
  // next leaves that reference as the only one, or deletes the wrapper, and the system's object
  // with it, when the call failed.
  const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, accessible);
  accessible->Release();
  // A negative result is an error HRESULT. Mapping it to 0 lets the caller's test at the
  // WM_GETOBJECT case fall through to default handling.
  return result > 0 ? result : 0;
}

}  // namespace answerbook

#include "platform/win32/file_owner.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace platform::win32 {
namespace {

// The rights that let a principal plant a name in a folder or take one away.
constexpr ACCESS_MASK kPlantingRights =
    FILE_ADD_FILE | FILE_DELETE_CHILD | GENERIC_WRITE | GENERIC_ALL | WRITE_DAC | WRITE_OWNER;
constexpr const wchar_t* kTrustedInstaller =
    L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// The process's user SID, held for the process's life.
PSID ThisUser() {
  static const std::vector<BYTE> user = [] {
    std::vector<BYTE> buffer;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) {
      return buffer;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    if (size == 0 || GetTokenInformation(token, TokenUser, buffer.data(), size, &size) == 0) {
      buffer.clear();
    }
    CloseHandle(token);
    return buffer;
  }();
  return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
}

bool IsTrustedInstaller(PSID sid) {
  PSID trustedInstaller = nullptr;
  if (ConvertStringSidToSidW(kTrustedInstaller, &trustedInstaller) == 0) {
    return false;
  }
  const bool same = EqualSid(sid, trustedInstaller) != 0;
  LocalFree(trustedInstaller);
  return same;
}

bool IsThisUser(PSID sid) {
  const PSID user = ThisUser();
  return user != nullptr && EqualSid(sid, user) != 0;
}

bool IsSystem(PSID sid) {
  return IsWellKnownSid(sid, WinLocalSystemSid) != 0 ||
         IsWellKnownSid(sid, WinBuiltinAdministratorsSid) != 0 || IsTrustedInstaller(sid);
}

bool InAdministrators() {
  BYTE sid[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof sid;
  BOOL member = FALSE;
  return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) != 0 &&
         CheckTokenMembership(nullptr, sid, &member) != 0 && member != FALSE;
}

bool IsOwnOwner(PSID owner) {
  return owner != nullptr &&
         (IsThisUser(owner) ||
          (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) != 0 && InAdministrators()));
}

// An ACE that applies to the folder itself and lets someone else plant names in it. CREATOR
// OWNER only stands for the owner of what is created inside.
bool GrantsOthersPlanting(const ACE_HEADER* header) {
  if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) {
    return false;
  }
  const auto* ace = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
  const PSID sid = const_cast<DWORD*>(&ace->SidStart);
  return (ace->Mask & kPlantingRights) != 0 && !IsThisUser(sid) && !IsSystem(sid) &&
         IsWellKnownSid(sid, WinCreatorOwnerSid) == 0;
}

}  // namespace

bool OwnedByThisUser(HANDLE object) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(object, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool own = IsOwnOwner(owner);
  LocalFree(descriptor);
  return own;
}

// The name itself is asked, not what a link names; folders open only with backup semantics.
bool OwnedByThisUser(const std::wstring& path) {
  const HANDLE object = CreateFileW(
      path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (object == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool own = OwnedByThisUser(object);
  CloseHandle(object);
  return own;
}

bool OthersMayWriteFolder(const std::wstring& folder) {
  PSID owner = nullptr;
  PACL access = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &access, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  // No access list at all lets everyone do everything.
  bool others = access == nullptr || (owner != nullptr && !IsOwnOwner(owner) && !IsSystem(owner));
  for (DWORD index = 0; !others && index < access->AceCount; ++index) {
    void* ace = nullptr;
    others =
        GetAce(access, index, &ace) != 0 && GrantsOthersPlanting(static_cast<ACE_HEADER*>(ace));
  }
  LocalFree(descriptor);
  return others;
}

}  // namespace platform::win32

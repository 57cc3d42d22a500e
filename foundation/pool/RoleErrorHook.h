#pragma once
// The showroom's error handling, reached by the resource pool when a bundle request fails while the hidden
// progress display is set up. The showroom's controller implements it and registers itself with the pool.
namespace avm {

class RoleErrorHook {
public:
    virtual ~RoleErrorHook() = default;
    virtual void SendErrorRoleId() = 0;
};

}  // namespace avm

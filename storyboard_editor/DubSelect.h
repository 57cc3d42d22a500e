#pragma once
// The list of synthetic voices of the dub sub-panel (Singleton<DubSelect>): one item per voice of the web API,
// named by its id, with one selected.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/json/Record.h"

namespace avm {

struct DubData {
    int virtualDubId = 0;
    std::string dubName;
};
AVM_RECORD(DubData, virtualDubId, dubName)

struct DubDataMes {
    std::string code;
    std::string message;
    std::vector<DubData> data;
};
AVM_RECORD(DubDataMes, code, message, data)

class DubSelect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::Ref<engine::GameObject> TempItem;
    std::string DubType;
    engine::Ref<engine::GameObject> clipGameObj;
    engine::Ref<engine::GameObject> MakeObj;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    // Fetches the voices and builds the list once.
    void InitDubSelect();
    void CreatDubSelect(const std::vector<DubData>& voices);
    void ResetItem();
    void ResetFirstItem();
    void onItem(const engine::Ref<engine::GameObject>& item);

private:
    static void look(const engine::Ref<engine::GameObject>& item, bool selected);
};

}  // namespace avm

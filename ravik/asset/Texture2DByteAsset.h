#pragma once
// A texture loaded from a file or an address; made without a readable copy in memory.
#include "ravik/asset/bytes/ObjectAsset.h"

namespace ravik {

class Texture2DByteAsset : public asset::bytes::ObjectAsset {
public:
    Texture2DByteAsset(int64_t platform, std::string name, Global::RemoteStorage remoteStorage,
                       int32_t remoteStorageParam, std::weak_ptr<OwnerList> ownerList)
        : ObjectAsset(platform, std::move(name), remoteStorage, remoteStorageParam, std::move(ownerList),
                      ObjectAssetType::TEXTURE2D) {}

protected:
    std::optional<engine::WebRequest> MakeRequest(const std::string& url) override {
        auto request = engine::WebRequest::get(url);
        request.toTexture(readable);
        return request;
    }
    const char* HttpErrorText() const override { return "texture 2d asset web request over with error->{0}, {1}"; }

private:
    bool readable = false;
};

}  // namespace ravik

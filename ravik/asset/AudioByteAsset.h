#pragma once
// An audio clip loaded from a file or an address; its type comes from the extension (".mp3"/".MP3" MPEG,
// ".wav"/".WAV" WAV), and any other extension ends the load as failed without a request.
#include "ravik/asset/bytes/ObjectAsset.h"

namespace ravik {

class AudioByteAsset : public asset::bytes::ObjectAsset {
public:
    AudioByteAsset(int64_t platform, std::string name, Global::RemoteStorage remoteStorage,
                   int32_t remoteStorageParam, std::weak_ptr<OwnerList> ownerList)
        : ObjectAsset(platform, std::move(name), remoteStorage, remoteStorageParam, std::move(ownerList),
                      ObjectAssetType::AUDIO) {}

    static std::optional<engine::AudioType> TypeOf(const std::string& path);

protected:
    std::optional<engine::WebRequest> MakeRequest(const std::string& url) override;
    const char* HttpErrorText() const override { return "audio byte asset web request over with error->{0}, {1}"; }
};

}  // namespace ravik

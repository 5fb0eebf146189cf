/*
 * Runs a video engine between OnEnable and OnDisable and shows either the host's picture or an
 * icon. InitializeVideo creates the engine, hooks its callbacks and subscribes to the sound
 * setting; Join then enters a channel, and DestroyVideo takes it all down. mRtcEngine is the
 * shared state: Join, SoundOptionChanged and DestroyVideo test it for null first. The callbacks
 * swap picture and icon, and hostUid, stored by Join, decides whose arrival or departure counts.
 */
#include "social/HostVideoPanel.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "platform/VideoService.h"
#include "shell/GameAssetData.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

HostVideoPanel::HostVideoPanel(VideoService* service)
    : service_(service != nullptr ? *service : VideoService::Current()) {}

void HostVideoPanel::Awake() {
    engine::RequireWired(
        *this, {{"imgHostIcon", imgHostIcon}, {"gameObjectHostView", gameObjectHostView}});
}

void HostVideoPanel::OnEnable() {
    InitializeVideo();
}

void HostVideoPanel::OnDisable() {
    SoundManager::OnSoundOptionChanged.Remove(this);
    DestroyVideo();
}

void HostVideoPanel::OnDestroy() {
    DestroyVideo();
}

void HostVideoPanel::InitializeVideo() {
    // DestroyVideo only hides the old surface, so a reopening removes it here; otherwise the node
    // would collect one surface per opening.
    if (remoteHostView) {
        engine::Destroy(remoteHostView.Get());
    }
    remoteHostView = gameObjectHostView->AddComponent<VideoSurface>();
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->gameAssetData != nullptr) {
        appId = ui->gameAssetData->videoDetails.appId;
    }
    mRtcEngine = service_.CreateEngine(appId);
    // The callbacks hold a weak reference: one that fires after the panel is gone finds self empty
    // and does nothing.
    engine::Weak<HostVideoPanel> self(this);
    mRtcEngine->callbacks = VideoEngineCallbacks{
        .onJoinChannelSuccess =
            [self](const std::string& channel, std::uint32_t uid, int elapsed) {
                if (self) {
                    self->OnJoinChannelSuccessHandler(channel, uid, elapsed);
                }
            },
        .onLeaveChannel =
            [self] {
                if (self) {
                    self->OnLeaveChannelHandler();
                }
            },
        .onUserJoined =
            [self](std::uint32_t uid, int elapsed) {
                if (self) {
                    self->OnUserJoined(uid, elapsed);
                }
            },
        .onUserOffline =
            [self](std::uint32_t uid, int reason) {
                if (self) {
                    self->OnUserOffline(uid, reason);
                }
            },
        .onTokenPrivilegeWillExpire =
            [self](const std::string& token) {
                if (self) {
                    self->OnTokenPrivilegeWillExpireHandler(token);
                }
            },
    };
    // This handler captures a bare this, unlike the engine callbacks, and so relies on OnDisable
    // removing it under the same key.
    SoundManager::OnSoundOptionChanged.Add(this, [this](bool on) { SoundOptionChanged(on); });
}

void HostVideoPanel::DestroyVideo() {
    // OnDisable and OnDestroy both come here; the second call finds the pointer null and returns,
    // so the engine is torn down once.
    if (mRtcEngine == nullptr) {
        return;
    }
    mRtcEngine->LeaveChannel();
    mRtcEngine->DisableVideo();
    mRtcEngine->DisableFrameDelivery();
    if (remoteHostView) {
        remoteHostView->SetDrawing(false);
        remoteHostView->GetNode()->SetActive(false);
    }
    // The icon is restored directly instead of through onLeaveChannel, since the callbacks are
    // dropped right after.
    imgHostIcon->GetNode()->SetActive(true);
    mRtcEngine->callbacks = {};
    service_.DestroyEngine();
    mRtcEngine = nullptr;
}

void HostVideoPanel::Join(const std::string& channel, std::uint32_t host, const std::string& token,
                          std::uint32_t player, const std::string& type) {
    if (mRtcEngine == nullptr) {
        engine::Log::Warning("HostVideoPanel: join of channel " + channel +
                             " while the panel is closed; ignored");
        return;
    }
    // hostUid must be stored before the channel is joined, because OnUserJoined compares arrivals
    // with it.
    channelName = channel;
    gameType = type;
    playerUid = player;
    hostUid = host;
    videoToken = token;
    mRtcEngine->SetChannelProfile(VideoChannelProfile::LiveBroadcasting);
    mRtcEngine->SetClientRole(VideoClientRole::Audience);
    mRtcEngine->EnableVideo();
    mRtcEngine->EnableFrameDelivery();
    // With no SoundManager the sound counts as on. Only the off case needs a call here; later
    // changes arrive through SoundOptionChanged.
    const bool soundOn = SoundManager::Instance == nullptr || SoundManager::Instance->SoundStatus();
    if (!soundOn) {
        mRtcEngine->MuteAllRemoteAudioStreams(true);
    }
    // An empty token joins without one and passes user id 0, so playerUid goes to the engine only
    // together with a token.
    if (videoToken.empty()) {
        mRtcEngine->JoinChannel(channelName, "", 0);
    } else {
        mRtcEngine->JoinChannelWithToken(videoToken, channelName, "", playerUid);
    }
}

void HostVideoPanel::SoundOptionChanged(bool soundEnable) {
    if (mRtcEngine != nullptr) {
        mRtcEngine->MuteAllRemoteAudioStreams(!soundEnable);
    }
}

void HostVideoPanel::OnJoinChannelSuccessHandler(const std::string& channel, std::uint32_t uid,
                                                 int) {
    engine::Log::Info("Joined channel " + channel + " successful, my uid = " + std::to_string(uid));
}

// With hostUid 42, an arrival of 7 changes nothing, while 42 binds the surface, shows its node and
// hides the icon.
void HostVideoPanel::OnUserJoined(std::uint32_t uid, int) {
    if (uid != hostUid || !remoteHostView) {
        return;
    }
    remoteHostView->BindToUser(uid);
    remoteHostView->GetNode()->SetActive(true);
    remoteHostView->SetDrawing(true);
    imgHostIcon->GetNode()->SetActive(false);
    remoteHostView->SetKind(VideoSurfaceKind::RawImage);
    remoteHostView->SetFrameRate(HOST_FRAME_RATE);
}

void HostVideoPanel::OnUserOffline(std::uint32_t uid, int) {
    if (uid == hostUid) {
        ShowHostIcon();
    }
}

void HostVideoPanel::OnLeaveChannelHandler() {
    ShowHostIcon();
}

void HostVideoPanel::OnTokenPrivilegeWillExpireHandler(const std::string&) {
    // The client does not renew the token.
}

void HostVideoPanel::ShowHostIcon() {
    if (remoteHostView) {
        remoteHostView->SetDrawing(false);
        remoteHostView->GetNode()->SetActive(false);
    }
    imgHostIcon->GetNode()->SetActive(true);
}

/*
 * Runs what the board game scenes have in common: input, dialogs, pausing, delayed calls, sound,
 * slot saves and the autosave. InitGameScene prepares the scene, and the first onEnter offers the
 * autosave or starts a new game. Dialogs answer with text commands that DoNotification sorts out
 * and hands to the On... hooks or to the save and load steps. Opening and closing a dialog goes
 * through ApplyPause, which holds back the delayed calls while play is paused. Leaving autosaves
 * first, then drops timers, observers and sprite sheets.
 */
#include "scene/MxGameScene.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxRulePanel.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneSound.h"
#include "scene/MxSceneSprite.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "core/MxSharedResources.h"

#include <cstdio>

namespace {

const char* const kFont = "Arial";
const char* const kClick = MxRes::kSoundClick;
const char* const kClockKey = "clock";
const char* const kContinueCommand = "autosave_continue";
const char* const kNewGameCommand = "autosave_new";

// Set on entering; a scene clears it only while it is still the one named here, so one that leaves
// late can't wipe out its successor.
MxGameScene* g_shownScene = nullptr;

// "verb: 1,2,3" or "verb:1,2,3": the integers after the colon; false for anything malformed.
bool ParseValues(const std::string& command, const std::string& verb, std::vector<int>& values)
{
    if (command.compare(0, verb.size(), verb) != 0 || command.size() <= verb.size() || command[verb.size()] != ':')
        return false;
    values.clear();
    size_t at = verb.size() + 1;
    while (true)
    {
        // Spaces are allowed only before a number: "verb: 1, 2" passes and "verb: 1 ,2" fails.
        while (at < command.size() && command[at] == ' ')
            ++at;
        size_t end = at;
        if (end < command.size() && (command[end] == '-' || command[end] == '+'))
            ++end;
        const size_t digits = end;
        // At most nine digits are taken, so std::stoi can't overflow an int. A tenth digit is then
        // met where a comma should be, and the command is refused.
        while (end < command.size() && command[end] >= '0' && command[end] <= '9' && end - digits < 9)
            ++end;
        if (end == digits)
            return false;
        values.push_back(std::stoi(command.substr(at, end - at)));
        at = end;
        if (at == command.size())
            return true;
        if (command[at] != ',')
            return false;
        // After a comma another number must follow, so "verb:1," fails on the next round for want
        // of digits.
        ++at;
    }
}

// "used_free_ok,3,Korea": the answer, the seat and the nation name (no spaces).
bool ParseFreePass(const std::string& command, bool& use, int& seat, std::string& nation)
{
    const std::string ok = "used_free_ok,";
    const std::string no = "used_free_no,";
    if (command.compare(0, ok.size(), ok) == 0)
        use = true;
    else if (command.compare(0, no.size(), no) == 0)
        use = false;
    else
        return false;
    // Both prefixes are 13 characters long, so the length of one serves for either. In
    // "used_free_ok,3,Korea" the seat is at 13, the comma at 14 and the nation starts at 15.
    const size_t comma = command.find(',', ok.size());
    // The seat needs one to three digits and the nation at least one character; the limit also
    // keeps std::stoi in range.
    if (comma == std::string::npos || comma == ok.size() || comma - ok.size() > 3 || comma + 1 >= command.size())
        return false;
    for (size_t i = ok.size(); i < comma; ++i)
        if (command[i] < '0' || command[i] > '9')
            return false;
    seat = std::stoi(command.substr(ok.size(), comma - ok.size()));
    nation = command.substr(comma + 1);
    return nation.find(' ') == std::string::npos && nation.size() <= 127;
}

} // namespace

const char* MxGameScene::Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

std::string MxGameScene::SlotText(const char* id, int slot)
{
    // The slot messages carry one integer conversion; a table text with anything else just
    // gets the number appended instead of being trusted as a format.
    const std::string format = Text(id);
    int conversions = 0;
    bool integerOnly = true;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
            continue;
        // A doubled percent sign prints one sign and takes no argument, so it isn't counted.
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            ++i;
            continue;
        }
        ++conversions;
        size_t j = i + 1;
        // Flags and a width may stand before the d, so "%02d" is accepted; "%s", "%ld" and "%.2d"
        // are not, and the number is appended instead.
        while (j < format.size() && std::string("0123456789-+ #").find(format[j]) != std::string::npos)
            ++j;
        if (j >= format.size() || format[j] != 'd')
            integerOnly = false;
        i = j;
    }
    if (conversions != 1 || !integerOnly)
        return format + " " + std::to_string(slot);
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), slot);
    return text;
}

std::string MxGameScene::SaveResultText(bool written, int slot)
{
    return SlotText(written ? "ID_SAVE_SLOT" : "ID_SAVE_FAILED", slot);
}

// m_self gives dialogs something to hold weakly: it dies with the scene, so a close hook that runs
// later finds nothing to call.
MxGameScene::MxGameScene(stGameSceneConfig config)
    : m_gameConfig(std::move(config)), m_self(std::make_shared<MxGameScene*>(this))
{
    m_autosaveFile = m_gameConfig.autosaveName;
    // Without a configured name the file is named from the slot prefix. If the name is still empty
    // after this, autosaving is off for the scene.
    if (m_autosaveFile.empty())
        MxSlotFile::MakeAutosaveName(m_gameConfig.slotPrefix.c_str(), m_autosaveFile);
}

MxGameScene::~MxGameScene()
{
    if (g_shownScene == this)
        g_shownScene = nullptr;
    // The observer captured this scene, so it must be gone before the scene is, even when onExit
    // never ran.
    eng::NotificationCenter::instance().removeAllObservers(this);
}

MxGameScene* MxGameScene::GetShown()
{
    return g_shownScene;
}

eng::Vec2 MxGameScene::GetVisibleCenter()
{
    return MxModalLayer::GetVisibleCenter();
}

bool MxGameScene::InitGameScene()
{
    LoadSheets();
    InitListeners();
    // Delayed calls run on a node of their own, so they can be paused or cleared without touching
    // the scene's other timers.
    eng::Ptr<eng::Node> delayed = eng::Node::create();
    delayed->setName("DelayedCalls");
    addChild(delayed);
    m_delayed = delayed.get();
    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& command) { DoNotification(command); });
    m_observing = true;
    MxSceneSound::ApplyVolumes();
    if (MxOption::GetInstance()->GetSoundVolume() > 0.0f)
        for (const std::string& effect : m_gameConfig.effects)
            eng::AudioEngine::instance().preloadEffect(effect);
    return true;
}

void MxGameScene::LoadSheets()
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Only what is missing: reloading would swap the frames the built sprites show.
    for (const std::string& sheet : m_gameConfig.sheets)
        if (!frames.isSpriteFramesWithFileLoaded(sheet))
            frames.addSpriteFramesWithFile(sheet);
    m_sheetsHeld = true;
}

// The flag lets this run once per load. The frames are dropped from the shared cache, which is why
// onEnter loads what is missing again.
void MxGameScene::ReleaseSheets()
{
    if (!m_sheetsHeld)
        return;
    for (const std::string& sheet : m_gameConfig.sheets)
        eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    m_sheetsHeld = false;
}

void MxGameScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->setSwallowTouches(m_gameConfig.swallowTouches);
    m_touchListener->onTouchBegan = [this](eng::Touch& touch) { return OnTouchBegan(touch.getLocation()); };
    m_touchListener->onTouchMoved = [this](eng::Touch& touch) { OnTouchMoved(touch.getLocation()); };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(touch.getLocation()); };
    dispatcher.addListener(m_touchListener, this);

    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        // The rule panel gets the key first; the scene sees it only if the panel did not use it.
        if (!(m_rulePanel && m_rulePanel->HandleKey(key)))
            OnKeyReleased(key);
    };
    dispatcher.addListener(m_keyListener, this);
}

void MxGameScene::OnKeyReleased(eng::KeyCode key)
{
    if (key == eng::KeyCode::Back)
        DoToMain();
}

// --- shared parts

eng::Sprite* MxGameScene::AddMuteIndicator(const eng::Vec2& at, int z)
{
    m_muteIndicator = MxSceneSprite::AddFrame(this, MxRes::kFrameInform06, z, at, 255);
    m_muteIndicator->setName("MuteIndicator");
    m_muteIndicator->setVisible(m_muted);
    return m_muteIndicator;
}

eng::Label* MxGameScene::AddSystemMessage(int z, float fontSize)
{
    eng::Ptr<eng::Label> message = eng::Label::createWithTTF("", kFont, fontSize);
    message->setName("SystemMessage");
    message->setColor(eng::Color3B::white());
    // Starts fully transparent; the label becomes visible through ShowSystemMessage.
    message->setOpacity(0);
    if (m_gameConfig.messageWidth > 0.0f)
    {
        message->setDimensions(m_gameConfig.messageWidth, 0.0f);
        message->setAlignment(eng::TextHAlignment::Center);
    }
    addChild(message, z);
    m_systemMessage = message.get();
    return m_systemMessage;
}

eng::Label* MxGameScene::AddClock(const eng::Vec2& at, float fontSize, int z)
{
    eng::Ptr<eng::Label> clock = eng::Label::createWithTTF("", kFont, fontSize);
    clock->setName("Clock");
    clock->setPosition(at);
    addChild(clock, z);
    m_clock = clock.get();
    RenewClock();

    // Its own timer, so the clock keeps going while play is paused under a dialog.
    m_clock->schedule([this](float) { RenewClock(); }, kClockKey);
    return m_clock;
}

void MxGameScene::RenewClock()
{
    char now[64];
    if (!m_clock || !MxMisc::GetSystemTime(now, false))
        return;
    if (m_clock->getString() != now)
        m_clock->setString(now);
    // However long the time reads in this language and font, all of it stays on the screen.
    const eng::Director& director = eng::Director::instance();
    const float left = director.getVisibleOrigin().x + 4.0f;
    const float right = left + director.getVisibleSize().width - 8.0f;
    const float width = m_clock->getContentSize().width * m_clock->getScaleX();
    // The earlier shift is taken off to get back the place the caller chose; otherwise the shifts
    // would add up each time the clock is renewed. On an 800 wide screen starting at 0, a 100 wide
    // centred label at 780 ends at 830, past the limit of 796, so it moves by -34 to 746. Next
    // time 746 + 34 gives 780 again.
    const eng::Vec2 wanted = m_clock->getPosition() - eng::Vec2(m_clockShift, 0.0f);
    const float start = wanted.x - width * m_clock->getAnchorPoint().x;
    float shift = 0.0f;
    if (start + width > right)
        shift = right - (start + width);
    // Checked last, so a text wider than the screen keeps its start visible and runs over on the
    // right.
    if (start + shift < left)
        shift = left - start;
    m_clockShift = shift;
    const eng::Vec2 place(wanted.x + shift, wanted.y);
    if (m_clock->getPosition() != place)
        m_clock->setPosition(place);
}

const std::string& MxGameScene::GetClockText() const
{
    // Static, so the returned reference stays valid when there is no clock.
    static const std::string none;
    return m_clock ? m_clock->getString() : none;
}

MxRulePanel* MxGameScene::AddRulePanel()
{
    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(m_gameConfig.ruleFile);
    // Closing from inside the panel takes the same path as the rule button, so the pause state is
    // worked out again.
    panel->SetCloseRequest([this] { DoRuleDesc(); });
    // Over everything of the scene but its dialogs: a shown text hides the board and takes
    // every touch before it.
    addChild(panel, Z_DIALOG - 1);
    m_rulePanel = panel.get();
    return m_rulePanel;
}

void MxGameScene::ShowSystemMessage(const std::string& text, float x, int mode)
{
    if (!m_systemMessage)
        return;
    // Placed anew for each message, so it follows the current visible area.
    m_systemMessage->setPosition(GetVisibleCenter() + m_gameConfig.messageOffset);
    m_systemMessage->setRotation(m_gameConfig.messageRotation);
    MxSystemMessage::Show(m_systemMessage, text, x, mode);
}

bool MxGameScene::SaveSlot(const std::string& file, int slot, const MxSaveData& data, float seconds)
{
    return ShowSaveResult(MxSlotFile::Write(file, data), slot, seconds);
}

bool MxGameScene::ShowSaveResult(bool written, int slot, float seconds)
{
    ShowSystemMessage(SaveResultText(written, slot), seconds, MSG_SHOW_FADE);
    return written;
}

// --- the game in play, saved and loaded

bool MxGameScene::CheckGame(const MxSaveData& /*data*/, std::string& error) const
{
    // This version refuses any save. LoadGame below only passes on the check and restores nothing
    // itself.
    error = "this game keeps no saved games";
    return false;
}

bool MxGameScene::LoadGame(const MxSaveData& data, std::string& error)
{
    return CheckGame(data, error);
}

void MxGameScene::ExecuteSave(const std::string& file, int slot)
{
    MxSaveData data;
    // When the game has nothing to write, the command ends here with no file and no message.
    if (!WriteGame(data))
        return;
    SaveSlot(file, slot, data, m_gameConfig.slotMessageSeconds);
}

void MxGameScene::ExecuteLoad(const std::string& file, int slot)
{
    if (!MxSlotFile::IsExist(file))
        return;
    // The whole file is checked before anything of the game in play changes.
    MxSaveData data;
    std::string error;
    // LoadGame runs only on a file that was read whole; error holds the reason from whichever step
    // failed.
    if (!MxSlotFile::Read(file, data, error) || !LoadGame(data, error))
    {
        eng::Log::warning("saved game", "%s refused: %s", MxSlotFile::GetPath(file).c_str(), error.c_str());
        ShowSystemMessage(SlotText("ID_LOAD_REFUSED", slot), 5.0f, MSG_SHOW_FADE);
        return;
    }
    ShowSystemMessage(SlotText("ID_LOAD_SLOT", slot), m_gameConfig.slotMessageSeconds, MSG_SHOW_FADE);
}

void MxGameScene::Autosave()
{
    // PHASE_DIALOG: no game has begun (set-up pending, or a board waiting for its start).
    if (m_autosaveFile.empty() || m_phase == ePhase::PHASE_DIALOG)
        return;
    // A finished game is not offered again.
    if (m_phase == ePhase::PHASE_GAME_OVER)
    {
        if (!MxSlotFile::Remove(m_autosaveFile))
            eng::Log::warning("autosave", "%s could not be removed", MxSlotFile::GetPath(m_autosaveFile).c_str());
        return;
    }
    if (!IsAutosaveAllowed())
        return;
    MxSaveData data;
    if (WriteGame(data) && !MxSlotFile::Write(m_autosaveFile, data))
        eng::Log::warning("autosave", "%s could not be written", MxSlotFile::GetPath(m_autosaveFile).c_str());
}

void MxGameScene::AutosaveNow()
{
    // A finished game skips the settled check, since Autosave then only removes the file.
    if (m_phase == ePhase::PHASE_GAME_OVER)
    {
        Autosave();
        return;
    }
    // Under a dialog the game stands as it was when the first one opened.
    if (IsDialogOpen() ? m_settledUnderDialog : IsSaveLoadAllowed(true))
        Autosave();
}

bool MxGameScene::ReadAutosave(MxSaveData& data, bool load)
{
    std::string error;
    const bool read = MxSlotFile::Read(m_autosaveFile, data, error);
    // With load set the game is restored; without it the file is only checked and the game in play
    // stays as it is.
    if (read && (load ? LoadGame(data, error) : CheckGame(data, error)))
        return true;
    // Left on disk as it is; the next settled state of a new game writes over it.
    eng::Log::warning("autosave", "%s refused: %s", MxSlotFile::GetPath(m_autosaveFile).c_str(), error.c_str());
    ShowSystemMessage(Text("ID_AUTOSAVE_REFUSED"), 5.0f, MSG_SHOW_FADE);
    return false;
}

bool MxGameScene::OfferContinue()
{
    if (m_autosaveFile.empty() || !MxSlotFile::IsExist(m_autosaveFile))
        return false;
    // Checked before the question is asked, so the player is not offered a save that would be
    // refused. Each false from here makes onEnter start a new game.
    MxSaveData data;
    if (!ReadAutosave(data, false))
        return false;
    stMsgConfig config;
    config.title = Text("ID_INFORM");
    config.text = Text("ID_AUTOSAVE_ASK");
    config.size = eng::Size(448.0f, 224.0f);
    config.buttons = MxMessageBox::BUTTON_OK | MxMessageBox::BUTTON_NO;
    config.parent = this;
    // Both answers come back as commands through DoNotification, which also tells
    // OnContinueQuestion that the question is over.
    config.okCommand = kContinueCommand;
    config.noCommand = kNewGameCommand;
    config.okText = Text("ID_AUTOSAVE_CONTINUE");
    config.noText = Text("ID_AUTOSAVE_NEW_GAME");
    eng::Ptr<MxMessageBox> box = MxMessageBox::create(config);
    if (!box)
        return false;
    box->setName("ContinueBox");
    if (!OpenDialog(box, true))
        return false;
    OnContinueQuestion(true);
    return true;
}

void MxGameScene::ContinueAutosave()
{
    // Calls still waiting belong to the state being replaced and must not fire into the restored
    // game.
    CancelAllDelayed();
    MxSaveData data;
    if (!ReadAutosave(data, true))
        OnNewGame();
}

// --- sound

bool MxGameScene::IsSoundOn() const
{
    // With this setting the volume alone decides, and the scene's mute flag has no say here.
    if (m_gameConfig.soundBySettings)
        return MxOption::GetInstance()->GetSoundVolume() > 0.0f;
    return !m_muted;
}

void MxGameScene::PlayEffect(const char* effect) const
{
    if (IsSoundOn())
        eng::AudioEngine::instance().playEffect(effect);
}

void MxGameScene::DoMute()
{
    // Played before the flag flips, so when the mute flag decides, the click is heard on muting
    // but not on unmuting.
    PlayEffect(kClick);
    m_muted = !m_muted;
    if (m_muteIndicator)
        m_muteIndicator->setVisible(m_muted);
    MxSceneSound::SetMuted(m_muted);
    OnMuteChanged(m_muted);
}

// --- buttons

bool MxGameScene::IsRuleShown() const
{
    return m_rulePanel && m_rulePanel->IsShown();
}

void MxGameScene::DoRuleDesc()
{
    PlayEffect(kClick);
    if (m_rulePanel && m_rulePanel->Toggle())
        ApplyPause();
}

void MxGameScene::DoToMain()
{
    PlayEffect(kClick);
    // This only asks; the scene is left when "goto_main_ok" reaches OnToMain.
    OnToMainAsked();
    OpenDialog(MxMessageBox::CreateToMain(this, m_gameConfig.toMainReportsNo), true);
}

void MxGameScene::OnToMain()
{
    // The command can arrive when the scene is no longer running, and then it must not start
    // another scene change.
    if (!isRunning())
        return;
    AutosaveNow();
    MxSceneChange::LeaveForMainScene();
}

bool MxGameScene::IsSaveLoadAllowed(bool /*save*/) const
{
    const ePhase phase = GetPhase();
    // Also the test for a settled state that AutosaveNow relies on, so widening it changes when
    // autosaves are written.
    return phase == ePhase::PHASE_PERSON || phase == ePhase::PHASE_GAME_OVER;
}

void MxGameScene::DoSave()
{
    OpenSaveLoadDialog(true);
}

void MxGameScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

void MxGameScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    if (!IsSaveLoadAllowed(save))
    {
        OnSaveLoadRefused();
        return;
    }
    if (OpenDialog(MxSaveLoadDlg::create(this, save, m_gameConfig.slotPrefix), true))
        OnSaveLoadOpened(save);
}

// --- dialogs and pausing

bool MxGameScene::OpenDialog(const eng::Ptr<MxModalLayer>& dialog, bool onParent)
{
    if (!dialog)
        return false;
    // Held weakly because the dialog may sit on the parent and outlive this scene.
    std::weak_ptr<MxGameScene*> self = m_self;
    dialog->SetCloseHook([self] {
        if (std::shared_ptr<MxGameScene*> scene = self.lock())
            (*scene)->OnDialogClosed();
    });
    eng::Node* host = onParent && getParent() ? getParent() : this;
    host->addChild(dialog, Z_DIALOG);
    // Noted for the first dialog only, before the count rises. A second dialog opened on top must
    // not replace the answer, as AutosaveNow uses it for as long as any is open.
    if (m_openDialogs == 0)
        m_settledUnderDialog = IsSaveLoadAllowed(true);
    ++m_openDialogs;
    ApplyPause();
    return true;
}

void MxGameScene::OnDialogClosed()
{
    // The count never drops below zero, even if a close is reported once too often.
    if (m_openDialogs > 0)
        --m_openDialogs;
    ApplyPause();
}

void MxGameScene::ApplyPause()
{
    const bool paused = IsPlayPaused();
    // The delayed node is set on each call, even when the state is unchanged, while OnPlayPaused
    // below is told only of real changes.
    if (m_delayed)
    {
        if (paused)
            m_delayed->pause();
        else
            m_delayed->resume();
    }
    // The scene's nodes stop for dialogs only, not for other reasons play may be paused.
    if (m_gameConfig.pauseLayerUnderDialog && isRunning())
        SetSceneNodesPaused(IsDialogOpen());
    if (paused == m_paused)
        return;
    m_paused = paused;
    OnPlayPaused(paused);
}

void MxGameScene::SetSceneNodesPaused(bool paused)
{
    if (paused == m_nodesPaused)
        return;
    m_nodesPaused = paused;
    if (paused)
    {
        // Pieces, flags, throws and effects run their own actions on their own nodes.
        pause();
        for (const eng::Ptr<eng::Node>& child : getChildren())
            PauseSubtree(child.get());
        return;
    }
    resume();
    std::vector<eng::Ptr<eng::Node>> nodes;
    // The list is emptied before the first resume. Its counted pointers kept the nodes alive even
    // if they were removed from the scene meanwhile.
    nodes.swap(m_pausedNodes);
    for (const eng::Ptr<eng::Node>& node : nodes)
        node->resume();
}

void MxGameScene::PauseSubtree(eng::Node* node)
{
    // Delayed calls are handled by ApplyPause, the clock keeps ticking, and an open dialog must go
    // on working; their children are skipped with them.
    if (node == m_delayed || node == m_clock || dynamic_cast<MxModalLayer*>(node))
        return;
    // A node that was already paused is not recorded, so closing the dialog won't wake something
    // that was stopped for another reason.
    if (!eng::Director::instance().getScheduler().isTargetPaused(node))
    {
        node->pause();
        m_pausedNodes.emplace_back(node);
    }
    for (const eng::Ptr<eng::Node>& child : node->getChildren())
        PauseSubtree(child.get());
}

// --- delayed calls

void MxGameScene::ScheduleDelayed(float seconds, std::function<void()> call, const std::string& key)
{
    if (!m_delayed || !call)
        return;
    // A named call replaces a waiting one of the same name; calls without a name pile up side by
    // side.
    if (!key.empty())
        CancelDelayed(key);
    // The serial gives each call its own timer name, such as "delayed_7", so unnamed calls don't
    // collide in the scheduler.
    const std::string timer = "delayed_" + std::to_string(++m_delayedSerial);
    m_pendingDelayed[timer] = key;
    m_delayed->scheduleOnce(
        [this, timer, call](float) {
            // Erased before the call runs, so the call may schedule the same key again and no
            // longer counts as pending itself.
            m_pendingDelayed.erase(timer);
            call();
        },
        seconds > 0.0f ? seconds : 0.0f, timer);
}

void MxGameScene::CancelDelayed(const std::string& key)
{
    // The map is keyed by timer name, so the whole of it is searched. An empty key cancels all the
    // unnamed calls.
    for (auto it = m_pendingDelayed.begin(); it != m_pendingDelayed.end();)
    {
        if (it->second != key)
        {
            ++it;
            continue;
        }
        if (m_delayed)
            m_delayed->unschedule(it->first);
        it = m_pendingDelayed.erase(it);
    }
}

void MxGameScene::CancelAllDelayed()
{
    if (m_delayed)
        m_delayed->unscheduleAllCallbacks();
    m_pendingDelayed.clear();
}

bool MxGameScene::IsDelayedPending(const std::string& key) const
{
    for (const auto& entry : m_pendingDelayed)
        if (entry.second == key)
            return true;
    return false;
}

int MxGameScene::GetPendingDelayedCount() const
{
    return static_cast<int>(m_pendingDelayed.size());
}

// --- the dialogs' commands

void MxGameScene::DoNotification(const std::string& command)
{
    std::vector<int> values;
    if (command == "goto_main_ok")
    {
        OnToMain();
        return;
    }
    if (command == "goto_main_no")
    {
        OnToMainCancelled();
        return;
    }
    if (command == "close_saveloaddlg")
    {
        OnSaveLoadClosed();
        return;
    }
    if (command == "start_cancel")
    {
        OnStartCancelled();
        return;
    }
    if (command == kContinueCommand || command == kNewGameCommand)
    {
        // The question is reported closed before either answer acts, so the game's hooks run in
        // that order.
        OnContinueQuestion(false);
        if (command == kContinueCommand)
            ContinueAutosave();
        else
            OnNewGame();
        return;
    }
    if (MxSlotFile::IsSaveLoadCommand(command))
    {
        bool save = false;
        int slot = -1;
        std::string file;
        // A scene without a slot prefix keeps no slots. A save or load command that doesn't parse
        // ends here and is not passed on to OnOtherCommand.
        if (m_gameConfig.slotPrefix.empty() ||
            !MxSlotFile::ParseSaveLoadCommand(command, m_gameConfig.slotPrefix.c_str(), save, slot, file))
            return;
        if (save)
        {
            ExecuteSave(file, slot);
            return;
        }
        // The loaded game schedules its own calls; nothing of the one it replaces may fire.
        if (MxSlotFile::IsExist(file))
            CancelAllDelayed();
        ExecuteLoad(file, slot);
        return;
    }
    // A malformed set-up command is dropped whole, never read in part.
    if (command.compare(0, 10, "set_player") == 0)
    {
        if (!ParseValues(command, "set_player", values))
            return;
        // Cancelled only after the values have parsed, so a malformed command leaves the running
        // game's calls alone.
        CancelAllDelayed();
        OnSetPlayers(values);
        return;
    }
    if (command.compare(0, 10, "set_config") == 0)
    {
        if (!ParseValues(command, "set_config", values))
            return;
        CancelAllDelayed();
        OnSetConfig(values);
        return;
    }
    bool use = false;
    int seat = -1;
    std::string nation;
    if (ParseFreePass(command, use, seat, nation))
    {
        OnFreePassAnswer(use, seat, nation);
        return;
    }
    OnOtherCommand(command);
}

// --- entering and leaving

void MxGameScene::onEnter()
{
    eng::Layer::onEnter();
    // A scene leaving after this one was built may have released shared sheets.
    LoadSheets();
    ApplyPause();
    g_shownScene = this;
    // Entering again goes on with the game as it stands; only the first entry offers the autosave
    // or starts a new game.
    if (m_opened)
        return;
    m_opened = true;
    if (!OfferContinue())
        OnNewGame();
}

void MxGameScene::onExit()
{
    // Comes first, while the game's state and the dialog count are still what they were in play.
    AutosaveNow();
    if (g_shownScene == this)
        g_shownScene = nullptr;
    CancelAllDelayed();
    // The list is dropped without resuming the nodes, and the flag is reset to match, so a later
    // ApplyPause starts from a clean state.
    m_pausedNodes.clear();
    m_nodesPaused = false;
    // The flag makes the observer removal and the unloading of effects happen once, however often
    // the scene is left.
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        for (const std::string& effect : m_gameConfig.effects)
            eng::AudioEngine::instance().unloadEffect(effect);
    }
    ReleaseSheets();
    eng::Layer::onExit();
}

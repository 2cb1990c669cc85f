#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "receiver/BandSide.h"
#include "receiver/IOPort.h"
#include "receiver/LinkWatch.h"
#include "receiver/ModelTable.h"
#include "receiver/RigError.h"
#include "receiver/RigHost.h"
#include "receiver/RigTables.h"
#include "receiver/RigText.h"
#include "receiver/StoredRecords.h"

inline constexpr int SPECTRUM_WIDTH = 640;
inline constexpr int kSpectrumRingFrames = 8; // depth of the average and peak rings
inline constexpr int kPeakPixelCount = 10;
inline constexpr int kFftBins = 160;
inline constexpr int kFftSearchEntries = 640;
inline constexpr int kBankCount = 40; // memory and search banks
inline constexpr int kRapixBankSlots = 256;

// OperatingState values.
inline constexpr int STATE_OFF = 0;
inline constexpr int STATE_VFO = 1;
inline constexpr int STATE_SEARCH = 2;
inline constexpr int STATE_MEMORY = 3;
inline constexpr int STATE_SCAN = 4;
inline constexpr int STATE_RAPIX = 6;
inline constexpr int STATE_SSCAN = 7;
inline constexpr int STATE_VFO_SEARCH = 8;
inline constexpr int STATE_RAPIX_SCAN = 9;

// One entry of the FFT search table.
struct FftSearchEntry
{
    double offsetMhz = 0.0;
    int level = -115;
    std::int64_t timeStamp = 0; // calendar time of the last clearing
};

// The receiver object: the link to one receiver, everything known about it, and its command set.
// One instance lives as long as the main view; it is used on the UI thread only. It holds the
// serial link and is the only one to talk over it.
class RigCore
{
public:
    // The host reaches the user and the clock; it must outlive this object. Without one, the
    // console host (real clock, messages on stderr) is used.
    explicit RigCore(RigHost* host = nullptr);
    ~RigCore();
    RigCore(const RigCore&) = delete;
    RigCore& operator=(const RigCore&) = delete;

    void SetHost(RigHost* host);
    RigHost& Host() const { return *host_; }
    const ModelInfo& Model() const { return ModelTable::Row(model); }

    // ---------------------------------------------------------------------------------------
    // Polls (virtual; status poll and level poll)
    // ---------------------------------------------------------------------------------------
    // "RX\r" into RigStatus in the form of operatingState. Never fails to its caller: a
    // malformed reply drains the input, counts a failure and re-detects the operating state.
    virtual bool PollStatus();
    // "LM\r": level, busy and kind flags, find counter; the tone codes on every other call.
    virtual void PollLevel();
    // Asks "RX\r" afresh and classifies the reply's first two characters (also storing the VFO
    // letter of a VFO reply).
    int DetectOperatingState();

    // ---------------------------------------------------------------------------------------
    // Command exchange
    // ---------------------------------------------------------------------------------------
    static constexpr const char* kAck = " \r\n";
    static constexpr int kCommandAttempts = 20;
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kQueryAttempts = 2;
    static constexpr int kWaitPollMs = 80;
    static constexpr int kWaitQuietPolls = 10; // above this, fewer than kWaitMinChars gives up
    static constexpr std::size_t kWaitMinChars = 4;
    static constexpr int kWaitMaxPolls = 400;
    static constexpr std::size_t kLineLimit = 1023;
    static constexpr std::size_t kUntilLimit = 254;
    static constexpr int kLineSilenceMs = 1000;
    static constexpr int kFlushLargePending = 512;
    static constexpr std::size_t kFlushChunk = 500;
    static constexpr std::size_t kFieldWidthMax = 1023;

    // Reads pending input away; true when there was none. The tag only labels the call.
    bool Flush(const std::string& tag);
    // "\r" alone: true when the receiver answered with a "?".
    bool Ping();
    // Sends a set command until the reply equals expected (which must not be empty); up to 20
    // attempts with a pause, flush and ping between them. It is a watched operation of its own
    // (when none is open): a receiver that stays silent through it is taken for lost.
    bool SendCommand(const std::string& command, const std::string& expected = kAck);
    // text holds the expected reply prefix on entry and, on success, the rest of the reply of
    // exactly length bytes (its line end included), which must end with ending. Two attempts,
    // no pause. Bytes that follow the reply are left pending.
    bool Query(std::string& text, std::size_t length, const std::string& command,
               const std::string& ending = {});
    // Collects the reply until it contains one of the terminators (tried in order). Gives up
    // after 12 polls while fewer than 4 bytes came, after 12 polls without a further byte, or
    // after maxPolls polls; reply is then unchanged.
    bool SendAndWaitFor(std::string& reply, const std::vector<std::string>& terminators,
                        const std::string& command, int maxPolls = kWaitMaxPolls);
    // Sends the command (unless empty) and reads byte by byte until the reply contains the
    // terminator, kLineLimit bytes came, or the line stayed silent for silenceMs. Returns the
    // count read; 0 without reading for an empty terminator.
    int SendAndReadLine(const std::string& command, std::string& reply,
                        const std::string& terminator, int silenceMs = kLineSilenceMs);
    // As SendAndReadLine, stopping at kUntilLimit bytes.
    int SendAndReadUntil(const std::string& command, std::string& reply,
                         const std::string& terminator, int silenceMs = kLineSilenceMs);
    // The at most width characters after the first occurrence of key; throws
    // RigError{RIGERR_SPLITSTR} when the key is missing. The width is clamped to 0..1023.
    static std::string ExtractField(const std::string& reply, const std::string& key, int width);

    // One write of the whole command to the receiver's port; the count accepted.
    std::size_t WriteCommand(const std::string& command);
    // One read of up to n bytes from the receiver's port (shorter on time-out).
    std::string ReadReply(std::size_t n);
    // Bytes waiting on the receiver's port.
    int PendingBytes();
    // Drops the input waiting on the receiver's port.
    void PurgeInput();

    // ---------------------------------------------------------------------------------------
    // A receiver that is gone
    // ---------------------------------------------------------------------------------------
    // While one lives, a receiver that stops answering (LinkWatch) is taken for lost: nothing
    // more is sent, the host hears of it once (RigHost::LinkLost) and RigError{RIGERR_LINK_LOST}
    // goes up through the operation. The long operations of this class open one themselves;
    // callers open one around a sequence of them. They nest.
    class WatchedOperation
    {
    public:
        explicit WatchedOperation(RigCore& rig) : watch_(rig.watch_) { watch_.Begin(); }
        ~WatchedOperation() { watch_.End(); }
        WatchedOperation(const WatchedOperation&) = delete;
        WatchedOperation& operator=(const WatchedOperation&) = delete;

    private:
        LinkWatch& watch_;
    };
    // A wait that is long by design: silence is no sign of a lost link in it, a hang-up is.
    class PatientWait
    {
    public:
        explicit PatientWait(RigCore& rig) : watch_(rig.watch_) { watch_.BeginPatientWait(); }
        ~PatientWait() { watch_.EndPatientWait(); }
        PatientWait(const PatientWait&) = delete;
        PatientWait& operator=(const PatientWait&) = delete;

    private:
        LinkWatch& watch_;
    };
    // The link was taken for lost: every exchange raises RIGERR_LINK_LOST at once, without
    // touching the line, until a port is opened again.
    bool LinkLost() const { return linkLost_; }
    const LinkWatch& Watch() const { return watch_; }

    // ---------------------------------------------------------------------------------------
    // Connection
    // ---------------------------------------------------------------------------------------
    static constexpr int kPortQueueBytes = 512;
    static constexpr int kPowerOffAckWaitMs = 1000; // for the reply to "\r"
    static constexpr int kPowerOffByeWaitMs = 5000; // for the reply to "QP\r"
    // Closes every port and opens this one with the receiver's line settings; sends nothing.
    bool OpenPort(int port);
    // "VR\r": sets the model and its limits from the version reply.
    bool Identify();
    // Wakes the receiver if it is off, identifies it and reads back every setting.
    bool Connect();
    // Renews the port after failed polls; true at once when not connected.
    bool Reopen();
    // Switches the receiver off and closes the port; always true.
    bool PowerOff();
    // Closes every port this object has open.
    void ClosePorts();
    // Whether the port can be opened now; every port is closed again afterwards.
    bool CanOpenPort(int port);
    // Select Device's probe of a port, while no receiver is connected: on the raw line (115200
    // 8N1, DTR and RTS off) wakes a receiver, identifies it and switches it off again. report
    // gets one line of what happened; false when no receiver answered there. Every port is
    // closed afterwards.
    bool ProbePort(int port, std::string& report);
    static constexpr int kProbeQueueBytes = 4096;
    static constexpr int kProbeAnswerWaitMs = 700;
    static constexpr int kProbeSwitchOffWaitMs = 3000;
    // The link itself, to look at (open devices, traffic histories); it is used only through
    // the operations above.
    const IOPort& Port() const { return port_; }
    // Where the link gets its devices when it opens a port: the port's tty unless tests or the
    // fuzz targets give a line in memory.
    void SetLineOpener(IOPort::LineOpener opener) { port_.SetLineOpener(std::move(opener)); }

    // ---------------------------------------------------------------------------------------
    // Link state changed by the view
    // ---------------------------------------------------------------------------------------
    // The receiver is taken for gone (lost, or the link is being ended); the port stays as it is.
    void MarkDisconnected() { connected = false; }
    // A poll or a handler met a reply it could not take apart; the view reopens the port when
    // this happens more than once in a row.
    void CountFailedPoll() { ++failureCount; }
    // The RAPIX start: the bank it begins with and that bank's step.
    void SelectRapixBank(int bank, double stepKhz);
    // The chain of banks RAPIX goes through (the first kRapixBankSlots - 1 are kept), and where
    // the selected bank stands in it (the first when it is not there).
    void SetRapixChain(const std::vector<int>& banks);
    // The spectrum shows the receiver's bins as they come (fftCalcMode -1).
    void ShowRawFftBins() { fftCalcMode = -1; }

    // ---------------------------------------------------------------------------------------
    // Spectrum frames and peaks
    // ---------------------------------------------------------------------------------------
    static constexpr std::size_t kFftReplyLength = 168;
    // One "FD" frame, resampled and processed by fftCalcMode, its peaks found; then the level
    // poll. False when skipped (search, scan and RAPIX states) or without a valid frame.
    bool GetFft();
    // 320 levels (the 160 bins, then the last one repeated) to SPECTRUM_WIDTH pixels.
    static void ResampleSpectrum(const std::array<int, 2 * kFftBins>& input,
                                 std::array<int, SPECTRUM_WIDTH>& frame);
    // Everything GetFft does with a good frame's bytes after "FD \r\n", up to the peak pixels.
    void ProcessFftFrame(const std::string& data);
    // Peak pixels of a frame, left to right, whose level exceeds peakThreshold.
    std::vector<int> FindPeaks(const std::array<int, SPECTRUM_WIDTH>& frame) const;
    // The peaks by their level in processedFrame, strongest first, then one extra entry 0.
    std::vector<int> SortPeaksByLevel(const std::vector<int>& peaks) const;
    // Pixel of a frequency in the displayed span around the main frequency; -1 outside.
    int FrequencyToPixel(double mhz) const;
    // Frequency of a pixel between the span's edges, a multiple of the main tuning step.
    double PixelToFrequency(int pixel) const;
    // The peak buttons: tune the main frequency or the offset to a peak. Without a peak
    // nothing is sent.
    void TuneToStrongestPeak();
    void TuneToNextPeakUp();
    void TuneToNextPeakDown();
    // Moves the spectrum window after a step.
    void ShiftSpectrum();

    // ---------------------------------------------------------------------------------------
    // Operating states
    // ---------------------------------------------------------------------------------------
    // Switches the receiver into an OperatingState (STATE_VFO ... STATE_RAPIX); other values only
    // poll the status.
    void SetOperatingState(int state);
    // The view's timer polls: VFO every tick, RAPIX every tick, and every fourth tick in SEARCH,
    // SCAN and the RAPIX channel scan. PollVfo is false when the spectrum frame failed.
    bool PollVfo();
    void PollRapix();
    // A hit record (LogRecord) for a new hit, else empty.
    std::vector<std::string> PollSearchScan();
    // MHz the running search or scan has probably reached since the last poll.
    double EstimateSweepFrequency();
    // Clears the FFT search table for the range and writes it as search bank 39.
    void WriteFftSearchBank(double lowerMhz, double upperMhz);
    // A memory record (MemoryRecord) of the current VFO settings, also kept in savedVfoRow.
    std::vector<std::string> SaveVfoSettings();
    bool RestoreVfoSettings(const std::vector<std::string>& row);
    static constexpr int kScanEntryBanks = 39; // banks 00-38 are tried when a scan starts
    static constexpr int kScanEntryPauseMs = 300;
    static constexpr int kSdStatusRetries = 3;
    static constexpr int kSdStatusRetryPauseMs = 500;
    static constexpr int kSdStatusBudgetMs = 2000; // all tries of one poll's card status
    static constexpr int kRapixSquelchMax = 110;
    static constexpr double kSweepSpeedMax = 120.0; // steps per second; above it: a jump
    static constexpr double kSweepSpeedDefault = 100.0;
    static constexpr double kSweepSpeedMin = 40.0; // at or below it the estimate is not used

    // ---------------------------------------------------------------------------------------
    // Tuning
    // ---------------------------------------------------------------------------------------
    // Frequency text in MHz ("%011.6f"); only a plain decimal number is ever sent.
    bool SetFrequency(const std::string& text);
    bool StepUp();
    bool StepDown();
    // Step text in kHz ("%07.3f").
    bool SetStep(const std::string& text);
    bool SetMode(int code);
    // Whether the selected band may take the mode now (offset band, 25 MHz rule).
    bool IsModeAllowed(int code) const;
    // For list rows and dialogs: whether a channel may carry the mode at that frequency.
    bool IsModeValid(int code, double mhz) const;
    bool IsModeNameValid(const std::string& name, double mhz) const;
    bool SetAutoMode();
    int GetIfBandIndex() const;
    bool IsIfBandAllowed(int index) const;
    bool SetIfBand(int index);
    bool GetIfBand();
    bool SetIfShift(int shift);
    int GetIfShift();
    void SetDualBand(bool on);
    // 1 selects the main side, anything else the HF side.
    void SelectDualBandSide(int side);
    // 0 done; 1 not in VFO; 3 the main IF band is 100k or wider; 4 the main mode is FMST.
    int SetOffsetBand(bool on);
    bool GetOffsetBand();
    bool SetOffsetFrequency(double mhz);
    double GetOffsetFrequency();
    // MHz of the selected band.
    double GetActiveFrequency() const;
    // The record of the main side (true) or the HF side.
    BandSide& Side(bool main) { return main ? mainBand : hfBand; }
    const BandSide& Side(bool main) const { return main ? mainBand : hfBand; }
    // The side chosen with SelectDualBandSide (mainSideSelected).
    BandSide& SelectedSide() { return Side(mainSideSelected); }
    const BandSide& SelectedSide() const { return Side(mainSideSelected); }
    // The band in use: the HF side only in dual-band operation.
    BandSide& ActiveSide() { return Side(!dualBand || mainSideSelected); }
    const BandSide& ActiveSide() const { return Side(!dualBand || mainSideSelected); }
    bool SelectNext();

    // ---------------------------------------------------------------------------------------
    // Gains and squelch
    // ---------------------------------------------------------------------------------------
    bool SetAfGain(int gain);
    bool SetRfGain(unsigned gain);
    bool SetSquelch(unsigned level);
    bool AdjustSquelch(int delta);
    bool SquelchUp();
    bool SquelchDown();
    // The length of the reply line.
    int SetSquelchHysteresis(int value);
    bool SetCtcss(int code);
    // index into dcsCodes
    bool SetDcs(int index);
    bool SetVoiceSquelch(bool on);
    bool SetVoiceSquelchLevel(int level);
    bool SetVoiceSquelchDelay(int delay);
    bool SetCwPitch(int pitch);
    int GetAfGain();
    int GetRfGain();
    // The level of the squelch band.
    int GetSquelch();
    int GetSquelchThreshold();
    int GetSquelchHysteresis();
    void GetCtcss();
    void GetDcs();
    int GetVoiceSquelch();
    int GetVoiceSquelchLevel();
    int GetVoiceSquelchDelay();
    int GetCwPitch();
    // Stored level of the squelch band: the main band at 25 MHz and above on the main side.
    int GetCurrentSquelch() const;
    bool SquelchBandIsMain() const;

    // ---------------------------------------------------------------------------------------
    // Options
    // ---------------------------------------------------------------------------------------
    bool SetNoiseBlanker(int value);
    int GetNoiseBlanker();
    bool SetNoiseReduction(int value);
    int GetNoiseReduction();
    bool SetAutoNotch(int value);
    bool SetAfc(int value);
    int GetAfc();
    bool SetPreselector(int value);
    int GetPreselector();
    bool SetVideo(int value);
    int GetVideo();
    bool SetVideoIfDirection(int value);
    int GetVideoIfDirection();
    bool SetDeemphasis(int value);
    bool SetDtmf(bool on);
    bool GetDtmf();
    const std::string& GetDx();
    bool ClearDx();
    bool SetScrambleFrequency(int hz);
    bool SetScrambleOn(bool on);
    // The per-channel forms the memory writer uses (the model's own command).
    bool SetChannelScramble(int hz);
    bool EnableChannelScramble();
    int GetScramble();
    void SetDualBandBalance(int balance);
    int GetDualBandBalance();
    void SetOffsetBandBalance(int balance);
    int GetOffsetBandBalance();

    // ---------------------------------------------------------------------------------------
    // Spectrum span
    // ---------------------------------------------------------------------------------------
    // Reads span, upper edge and centre in VFO state; true elsewhere without sending.
    bool GetFftBounds();
    bool SetFftSpan(double mhz);
    double GetFftSpan();

    // ---------------------------------------------------------------------------------------
    // Antenna, attenuator, service
    // ---------------------------------------------------------------------------------------
    bool SetAttenuator(int setting);
    std::string GetAttenuatorName() const;
    bool SetAntenna(int antenna);
    int GetAntenna();
    bool IsAntennaValid(int antenna, double mhz) const;
    bool SetAgc(int mode);
    int GetAgc();
    bool SetArea(int area);
    int GetArea();
    bool SetPriorityChannel();
    bool SetPriorityInterval(unsigned seconds);
    int GetPriorityInterval();
    bool SetPriority(int on);
    bool GetPriority();
    bool PassCurrent(int on);
    std::string GetReferenceStatus();
    void ResetReceiver();
    const std::string& GetVersion();

    // ---------------------------------------------------------------------------------------
    // Stored data builders
    // ---------------------------------------------------------------------------------------
    // A stored-data record: its cells in the order of its layout in StoredRecords.h (a short row
    // reads the rest as empty).
    using StoredRow = std::vector<std::string>;
    // Each gives the receiver command without "\r"; a refused row gives an empty text and
    // appends one message (ending in "\n") to errors. Cells that would carry a control character
    // into the command are refused too. Nothing is sent.
    std::string BuildBankTitleCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchPassCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchGroupCommand(StoredRow row, std::string& errors) const;
    std::string BuildScanGroupCommand(StoredRow row, std::string& errors) const;
    std::string BuildMemoryCommand(StoredRow row, std::string& errors) const;
    std::string BuildSearchBankCommand(StoredRow row) const;
    std::string BuildSearchBankCommand(StoredRow row, std::string& errors) const;
    std::string BuildAntennaProgramCommand(StoredRow row) const;
    // ModeCode (21..35) that the band plan of bandPlanArea gives for a frequency.
    int GetBandPlanMode(double mhz) const;
    // The fixed-IF ModeCode that a channel at that frequency stores for a mode.
    static int MapModeForBand(int code, double mhz);

    // ---------------------------------------------------------------------------------------
    // Writers
    // ---------------------------------------------------------------------------------------
    bool DeleteAllMemory();
    bool DeleteMemoryChannel(int bank, int channel);
    bool DeleteSearchBank(int bank);
    bool DeleteAllSearchBanks();
    bool ClearSearchPassList();
    bool ClearAntennaProgram();
    bool SelectSearchGroup(int group);
    bool WriteMemoryChannel(StoredRow row);
    // Renumbers the rows in place and clears their memos; throws RigError{RIGERR_MEMORY_WRITE}
    // for an empty list, when no channel was taken or a scrambled channel cannot be recalled.
    bool WriteAllMemory(std::vector<StoredRow>& rows);
    // A search bank record (SearchBankRecord); true when acknowledged.
    bool WriteSearchBank(std::vector<std::string> row);
    bool WriteSearchPass(StoredRow row);
    bool WriteSearchPassList(const std::vector<StoredRow>& rows);
    bool WriteSearchGroup(StoredRow row);
    bool ResetSearchGroups();
    bool WriteScanGroup(StoredRow row);
    bool WriteAntennaProgramEntry(StoredRow row);
    bool WriteAntennaProgram(const std::vector<StoredRow>& rows);

    // ---------------------------------------------------------------------------------------
    // Read-back and restore
    // ---------------------------------------------------------------------------------------
    // Every stored item as a command line, in restore order. *complete (when given) tells
    // whether everything was read: a refusal, a silent or cut reply or a list without its end
    // line makes it false, and such a backup must not replace the receiver's memory.
    std::vector<std::string> ReadAllForBackup(bool* complete = nullptr);
    // Sends every line (pumping 10 messages after each); false when any was refused.
    bool SendBackupLines(const std::vector<std::string>& lines);
    // The 11 fields of a search bank; empty for a bank of 40 or more, refused or empty.
    std::vector<std::string> ReadSearchBank(int bank);
    bool ReadSearchBankLimits(int bank, std::string& buffer);
    // The occupied channels of a memory bank, ascending; empty when refused.
    std::vector<int> ReadBankChannelList(int bank);
    bool StartSearchBank(int bank);
    bool RecallMemoryBank(int bank);
    bool SelectScanBank(int bank);

    // ---------------------------------------------------------------------------------------
    // SD card
    // ---------------------------------------------------------------------------------------
    // File names go into the commands as they stand; a name with a control character or '"'
    // is refused and nothing is sent.
    static bool IsSdFileNameSafe(const std::string& name);
    bool SdReadMemoryFile(const std::string& name);
    bool SdWriteMemoryFile(const std::string& name);
    bool SdStartRecording(const std::string& name);
    bool SdStopRecording();
    bool SdStartPlayback(const std::string& name);
    bool SdStopPlayback();
    bool SdDeleteFile(const std::string& name);
    bool SdSetSquelchSkip(bool on);
    // The state digit's value (0 idle, 1 and 3 recording, 2 playing); SD_NO_ANSWER,
    // SD_REFUSED_ERROR or SD_REFUSED.
    int SdGetStatus(int maxPolls = kWaitMaxPolls);
    // Reads the card information and the file list; false (and the list stale) on any failure.
    bool SdListFiles();
    // The next free recording name, "%08ld.WAV".
    std::string SdNextWavName();
    static constexpr int SD_NO_ANSWER = -1;
    static constexpr int SD_REFUSED_ERROR = -2;
    static constexpr int SD_REFUSED = -3;

    // =======================================================================================
    // State. Read directly by the view, the panes and the dialogs.
    // =======================================================================================

    // Link and model
    int comPort = -1; // none until the first open
    bool interactive = false;
    int readTimeoutMs = 80;
    double upperLimitMhz = 3150.0;
    double lowerLimitMhz = 0.04;
    int model = QX7150; // RigModel
    bool connected = false;
    int failureCount = 0;
    std::string versionText;
    std::string replyBuffer; // scratch for multi-line replies
    std::string lineBuffer;  // scratch for SD card and state replies

    // RigStatus: frequencies are MHz texts in "%011.6f" form.
    // The per-band fields live in one record per side (the main side starts with the step
    // "009.000", the mode "NFM(IF15k)" and the IF "-"). The per-band names below are those
    // records' members.
    BandSide mainBand = MainSideDefaults();
    BandSide hfBand;
    std::string& mainFrequencyText = mainBand.frequencyText;
    std::string& hfFrequencyText = hfBand.frequencyText;
    char vfoLetter = 'A';
    bool dualBand = false;
    bool offsetBand = false;
    std::string offsetFrequencyText = "+0000.000000";
    bool mainSideSelected = true;
    int searchBank = 0;
    int rapixBank = 0;
    double rapixStepKhz = 0.0;
    int memoryChannel = 0;
    int sLevel = 120;
    int afGain = 10;
    int& squelchMain = mainBand.squelch;
    int& squelchHf = hfBand.squelch;
    int& attenuatorMain = mainBand.attenuator;
    int& attenuatorHf = hfBand.attenuator;
    int& antennaMain = mainBand.antenna;
    int& antennaHf = hfBand.antenna;
    std::string& stepTextMain = mainBand.stepText;
    std::string& modeNameMain = mainBand.modeName;
    std::string& stepTextHf = hfBand.stepText;
    std::string& modeNameHf = hfBand.modeName;
    int& modeCodeMain = mainBand.modeCode;
    int& modeCodeHf = hfBand.modeCode;
    bool& autoModeMain = mainBand.autoMode;
    bool& autoModeHf = hfBand.autoMode;
    bool& busyMain = mainBand.busy;
    bool& busyHf = hfBand.busy;
    std::string& ifTextMain = mainBand.ifText;
    int& ifIndexMain = mainBand.ifIndex;
    std::string& ifTextHf = hfBand.ifText;
    int& ifIndexHf = hfBand.ifIndex;
    int operatingState = STATE_VFO;
    std::string& ifShiftTextMain = mainBand.ifShiftText;
    int& ifShiftMain = mainBand.ifShift;
    std::string& ifShiftTextHf = hfBand.ifShiftText;
    int& ifShiftHf = hfBand.ifShift;
    bool p25Busy = false;
    bool voiceBusy = false;
    bool p25eBusy = false;
    bool codeBusy = false;
    bool adjust = false;
    bool lastStepUp = true;
    bool dualBandRetuned = false; // switching dual band on had to tune the main band up

    // Settings read back from the receiver or last sent
    int ctcssOn = 0; // CTCSS code, 0 = off
    std::string ctcssCodeText;
    int dcsOn = 0; // DCS code as a number, 0 = off, 999 = all
    std::string dcsCodeText;
    std::string dxText;
    bool dtmfOn = false;
    int voiceSquelchLevel = 0;
    int voiceSquelchDelay = 0;
    bool voiceSquelchOn = false;
    int& agcMain = mainBand.agc;
    int& agcHf = hfBand.agc;
    int deemphasis = 0;
    int video = 0;
    int videoIfDirection = 0;
    bool priorityOn = false;
    int priorityBank = 39;
    int priorityChannel = 0;
    int priorityIntervalSec = 10;
    int autoNotch = 0;
    int cwPitch = 0;
    int noiseReduction = 0;
    int preselector = 0;
    int noiseBlanker = 0;
    int afc = 0;
    int rfGain = 110;
    int scrambleHz = 2000;
    bool scrambleOn = false;
    int squelchHysteresis = 6;
    int bandPlanArea = 1; // BandPlanArea
    std::array<int, kBankCount> bankChannelCount;
    std::array<int, kBankCount> scanBankEnabled;
    std::vector<std::string> savedVfoRow;
    std::vector<std::string> dualBandSavedRow;

    // SpectrumBuffer
    std::array<int, SPECTRUM_WIDTH> liveFrame{};
    std::array<int, SPECTRUM_WIDTH> processedFrame{};
    int fftCalcMode = 0; // FftCalcMode: 0 off, 1 MAX hold, 2 average, -1 raw bins
    std::array<std::array<int, SPECTRUM_WIDTH>, kSpectrumRingFrames> averageRing{};
    int averageRingIndex = 0;
    std::array<std::array<int, SPECTRUM_WIDTH>, kSpectrumRingFrames> peakRing{};
    int peakRingIndex = 0;
    double frameCentreMhz = 145.0;
    std::string spectrumStartText = "0145.000000";
    std::string spectrumEndText = "0145.000000";
    std::string spectrumCentreText = "0145.000000";
    std::string spectrumSpanText;
    std::array<int, kPeakPixelCount> peakPixels;
    int peakThreshold = 0;
    int peakMarkerPixel = SPECTRUM_WIDTH / 2;
    std::vector<int> peakList;
    bool peakTunesMain = true;

    // Search and sweep
    std::int64_t searchPollClock = 0; // process clock, ms
    double searchPollFrequencyMhz = 100.0;
    double sweepSpeed = 100.0; // steps per second
    double searchStepKhz = 10.0;
    double searchLowerMhz = 100.0;
    double searchUpperMhz = 100.0;
    std::vector<double> scanFrequencies;
    int scanChannelCount = 0;

    // RAPIX
    std::array<int, kRapixBankSlots> rapixBanks; // ended by -1
    int rapixBankIndex = 0;
    int rapixFindCounter = 0;
    int rapixSeenCounter = 0;

    // FFT search table
    std::array<FftSearchEntry, kFftSearchEntries> fftSearchTable;
    double fftSearchStartMhz = 0.0;
    double fftSearchEndMhz = 3150.0;
    double fftSearchStepMhz = 3150.0 / kFftSearchEntries;
    double fftSearchCursorMhz = 0.0;

    // Poll cycle counters
    int vfoCycle = 0;
    int rapixCycle = 0;
    int sdStatusCounter = 0;
    int sameChannelCounter = 0;
    double lastLoggedHitMhz = 0.0;
    bool hitLogged = false;
    std::uint8_t levelPollToggle = 0; // tone queries run when it is even

    // SD card
    std::string sdStatusText;
    int sdPlayState = 0;
    bool sdListStale = true;
    std::string sdInfoText;
    std::vector<std::pair<std::string, std::string>> sdFiles; // (file name, information)

    // Constant name tables (shared, never changed)
    const RigTables& tables;
    const std::array<ModeInfo, kModeTableSize>& modeTable;
    const std::vector<std::pair<int, std::string>>& modeNames;
    const std::map<std::string, std::string>& modeCodeTextByName;
    const std::map<std::string, int>& modeIndexByName;
    const std::map<int, int>& modeIndexByCode;
    const std::array<std::string, kIfBandCount>& ifBandNames;
    const std::map<std::string, int>& ifBandIndexByName;
    const std::map<std::string, std::string>& ctcssToneByCode;
    const std::map<std::string, std::string>& ctcssCodeByTone;
    const std::vector<std::string>& dcsCodes;
    const std::array<std::string, kAttenuatorCount>& attenuatorNames;
    const std::map<std::string, int>& attenuatorIndexByName;
    const std::map<std::string, std::string>& antennaNameByCode;
    const std::map<int, std::string>& antennaNameByIndex;
    const std::map<std::string, int>& antennaIndexByName;
    const std::array<std::string, kAgcCount>& agcNames;
    const std::array<std::string, kOperatingStateCount>& operatingStateNames;
    const std::array<double, kRapixStepCount>& stepTableKhz;
    const std::array<double, kStepMenuCount>& stepMenuKhz;

private:
    static BandSide MainSideDefaults();
    // Raises RIGERR_LINK_LOST when the link is lost or counts as lost now.
    void CheckLink();
    // The same command again, or a ping, within one exchange: not a command of its own.
    std::size_t WriteRetry(const std::string& bytes);
    bool RetryPing();
    // A pause between the attempts of an exchange.
    void PauseInExchange(int ms);
    // The exchange of the last command ended; without a byte it counts as unanswered.
    void EndExchange(bool answered);
    int ReadUntil(const std::string& command, std::string& reply, const std::string& terminator,
                  std::size_t limit, int silenceMs);

    IOPort port_;
    LinkWatch watch_;
    bool linkLost_ = false;

    RigHost* host_;
};

#include "receiver/LinkWatch.h"

void LinkWatch::Reset()
{
    silentMs_ = 0;
    userWaited_ = false;
    badReplies_ = 0;
    lastBadMs_ = 0;
    shifted_ = false;
    userGotBadReply_ = false;
    awaiting_ = false;
    Settle();
    unansweredCounted_ = false;
    lastWasPing_ = false;
}

void LinkWatch::BytesRead()
{
    silentMs_ = 0;
    userWaited_ = false;
    awaiting_ = false;
}

void LinkWatch::BytesFound()
{
    CountLate();
    BytesRead();
}

void LinkWatch::Waited(long long ms)
{
    if (patientDepth_ == 0 && ms > 0) {
        silentMs_ += ms;
        userWaited_ = userWaited_ || !Polling();
    }
}

void LinkWatch::NothingRead()
{
    if (!unansweredCounted_) {
        owed_ = true;
        unansweredCounted_ = true;
        pingUnanswered_ = pingUnanswered_ || lastWasPing_;
    }
}

bool LinkWatch::CountLate()
{
    if (!owed_) {
        return false;
    }
    ReplyBroken();
    shifted_ = true;
    return true;
}

void LinkWatch::ReplyUsable()
{
    // After a command that went unanswered (perhaps lost), a usable reply may well be the
    // late one: it proves nothing either way. After an unanswered ping the line lags behind.
    if (pingUnanswered_) {
        CountLate();
        return;
    }
    if (owed_) {
        Settle();
        return;
    }
    if (badReplies_ > 0 && clock_() - lastBadMs_ >= kRecoveryMs) {
        badReplies_ = 0;
        userGotBadReply_ = false;
        shifted_ = false;
    }
}

void LinkWatch::ReplyMisplaced()
{
    CountLate();
}

void LinkWatch::ReplyStray()
{
    // A late reply shifts the stream: what follows it answers the commands before.
    if (!CountLate() && !shifted_) {
        ReplyBroken();
    }
}

void LinkWatch::ReplyBroken()
{
    ++badReplies_;
    lastBadMs_ = clock_();
    userGotBadReply_ = userGotBadReply_ || !Polling();
    Settle();
}

LinkWatch::Verdict LinkWatch::Judge(bool hungUp) const
{
    if (hungUp) {
        return Verdict::HungUp;
    }
    if (silentMs_ >= kSilenceLimitMs) {
        return Verdict::Silent;
    }
    if (badReplies_ >= kBadReplyLimit) {
        return Verdict::Garbled;
    }
    return Verdict::None;
}

bool LinkWatch::MetByUser(Verdict verdict) const
{
    switch (verdict) {
    case Verdict::Silent:
        return userWaited_;
    case Verdict::Garbled:
        return userGotBadReply_;
    case Verdict::HungUp:
        return !Polling();
    case Verdict::None:
        break;
    }
    return false;
}

#include "receiver/LinkWatch.h"

void LinkWatch::Reset()
{
    silentMs_ = 0;
    userWaited_ = false;
    badReplies_ = 0;
    userGotBadReply_ = false;
    awaiting_ = false;
    owed_ = false;
}

void LinkWatch::BytesRead()
{
    silentMs_ = 0;
    userWaited_ = false;
    awaiting_ = false;
}

void LinkWatch::BytesFound()
{
    if (owed_) {
        ReplyBroken();
    }
    BytesRead();
}

void LinkWatch::Waited(long long ms)
{
    if (patientDepth_ == 0 && ms > 0) {
        silentMs_ += ms;
        userWaited_ = userWaited_ || !Polling();
    }
}

void LinkWatch::ReplyUsable()
{
    // Right after a read that went unanswered, a usable reply may well be the late one: it
    // proves nothing either way.
    if (!owed_) {
        badReplies_ = 0;
        userGotBadReply_ = false;
    }
    owed_ = false;
}

void LinkWatch::ReplyMisplaced()
{
    // Right after a read that went unanswered, these are most likely its late reply.
    if (owed_) {
        ReplyBroken();
    }
}

void LinkWatch::ReplyBroken()
{
    ++badReplies_;
    userGotBadReply_ = userGotBadReply_ || !Polling();
    owed_ = false;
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

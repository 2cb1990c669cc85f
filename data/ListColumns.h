/*
 * Gives names to the cell positions that the tables, the catalog and the list code share. Each
 * value is the position of the column's entry in ListCatalog.cpp, hidden columns included, so a
 * column inserted or moved in one place must be changed in the other as well. The numbers count
 * data columns, not what the user sees on screen.
 */
#pragma once

// Column indexes of the lists, in data order.

enum MemoryColumn : int
{
    MEMORY_FREQUENCY = 0,
    MEMORY_BANK = 1,
    MEMORY_CHANNEL = 2,
    MEMORY_MODE = 3,
    MEMORY_TONE = 4,
    MEMORY_ATTENUATOR = 5,
    MEMORY_ANTENNA = 6,
    MEMORY_PRIORITY = 7,
    MEMORY_SELECT = 8,
    MEMORY_RECORDING = 9,
    MEMORY_MEMO = 10,
    MEMORY_DATABASE = 11,   // derived from the Database list
    MEMORY_BANK_TITLE = 12, // derived from the Bank Title list
    MEMORY_PASS = 13,
    MEMORY_VOICE_SQL = 14,
    MEMORY_SCRAMBLE_ENABLE = 15,
    MEMORY_SCRAMBLE_FREQ = 16,
};

// GroupEdit::WorkCell has the same five values, but a working row should still be mapped through
// GroupEdit::Columns, since search groups differ.
enum MemoryGroupColumn : int
{
    MGROUP_NO = 0,
    MGROUP_DELAY_TIME = 1,
    MGROUP_FREE_TIME = 2,
    MGROUP_ENABLE = 3,
    MGROUP_LINK = 4,
};

enum BankTitleColumn : int
{
    BANKTITLE_BANK = 0,
    BANKTITLE_TITLE = 1,
    // Hidden at first; ResetTables fills it with a single blank.
    BANKTITLE_BKNUM = 2,
};

enum SearchBankColumn : int
{
    SEARCHBANK_NO = 0,
    SEARCHBANK_LOW_FREQ = 1,
    SEARCHBANK_HIGH_FREQ = 2,
    SEARCHBANK_STEP = 3,
    SEARCHBANK_AUTO_MODE = 4,
    SEARCHBANK_MODE = 5,
    SEARCHBANK_ATTENUATOR = 6,
    SEARCHBANK_ANTENNA = 7,
    SEARCHBANK_TEXT = 8,
    SEARCHBANK_PSMEMO = 9,
};

// Columns 1 and 3 are hidden at first, so these indexes differ from the places counted on screen.
enum SearchPassColumn : int
{
    SEARCHPASS_BANK_NO = 0,
    SEARCHPASS_PASS_NO = 1,
    SEARCHPASS_FREQUENCY = 2,
    SEARCHPASS_FREQUENCY_BAND = 3,
    SEARCHPASS_ENABLE = 4,
};

enum SearchGroupColumn : int
{
    SGROUP_NO = 0,
    SGROUP_DELAY_TIME = 1,
    SGROUP_FREE_TIME = 2,
    // Takes index 3, which is Enable in a memory group; the two group enums must not be mixed.
    SGROUP_AUTO_STORE = 3,
    SGROUP_ENABLE = 4,
    SGROUP_LINK = 5,
};

enum LogColumn : int
{
    LOG_FREQUENCY = 0,
    LOG_MODE = 1,
    LOG_ATTENUATOR = 2,
    LOG_ANTENNA = 3,
    LOG_LEVEL = 4,
    LOG_LAST_HEARD = 5,
    LOG_HIT_COUNT = 6,
    LOG_DATABASE = 7, // derived from the Database list
    LOG_DETRLONG = 8,
};

enum DatabaseColumn : int
{
    DATABASE_FREQUENCY = 0,
    DATABASE_MODE = 1,
    DATABASE_MEMO = 2,
};

enum ScheduleColumn : int
{
    SCHEDULE_NO = 0,
    SCHEDULE_TIME_ZONE = 1,
    SCHEDULE_DATE_TIME = 2,
    SCHEDULE_WEEK = 3,
    SCHEDULE_MONTH = 4,
    SCHEDULE_DAY = 5,
    SCHEDULE_HOUR = 6,
    SCHEDULE_MINUTE = 7,
    SCHEDULE_ACTION = 8,
    SCHEDULE_FREQUENCY_BANK = 9,
    SCHEDULE_AUTO_RECORDING = 10,
    SCHEDULE_ACTIVATE_PERIOD = 11,
    SCHEDULE_DURATION = 12,
    SCHEDULE_MEMO = 13,
    SCHEDULE_RUN = 14,
};

enum RecordingColumn : int
{
    RECORDING_FREQUENCY = 0,
    RECORDING_DATE = 1,
    RECORDING_LEVEL = 2,
    RECORDING_TIME = 3,
    RECORDING_PROTECT = 4,
    RECORDING_WAV_FILE = 5,
};

enum AntennaColumn : int
{
    ANTENNA_LOWER_FREQ = 0,
    ANTENNA_UPPER_FREQ = 1,
    ANTENNA_NUMBER = 2,
};

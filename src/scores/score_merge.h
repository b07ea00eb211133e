// What a save keeps when scores.dat changed since this copy of the game last
// read or wrote it. Records are known by their stored text (ScoreRecordText) and
// counted, since equal games of the same second may stand twice.
//
// A record this copy holds is dropped only when this copy removed it, or when
// another copy did so legitimately: renamed it (the same game, but another name,
// appeared in the file) or pruned it (it lies beyond the games the score panel
// keeps). A record that vanished from the file in any other way (the file was
// emptied, cut short or replaced by an older copy) is written back. Games other
// copies added are taken in.
#pragma once
#include <list>
#include <map>
#include <string>

#include "scores/score_records.h"

// How often each record text is to be kept. known: the counts of the file as
// this copy last read or wrote it; stored: the file now; mine: this copy's list.
std::map<std::string, int> MergedRecordCounts(const std::map<std::string, int>& known,
                                              const std::list<Scores>& stored, const std::list<Scores>& mine);

#pragma once

namespace scv {

class PodTable;
class RandomSource;
struct TournamentData;

// Puts the seats of every draft pod in order and recounts them: each player
// once (a player kept twice keeps his later seat), seated from seat 1 on
// without gaps, before the first completed round by membership number
// (highest first, as right-aligned text), afterwards by points with equal
// points in random order. Does nothing without draft pods. Changes the pod
// table in memory only; random draws come from random.
void orderPodSeats(TournamentData &data, RandomSource &random);
// The same for pods that are not the tournament's yet (new pods being made).
void orderPodSeats(const TournamentData &data, PodTable &pods, RandomSource &random);

} // namespace scv

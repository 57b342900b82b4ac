#pragma once

#include <QString>
#include <functional>

// The writes of one account change (the account, its SAT grouping code, its
// IEPS rate...) in one unit of work: `pasos` makes the calls and answers
// whether every one went through.  A null text when all of it was committed;
// otherwise nothing stays and the text is the refusal to tell (the last
// procedure message, or the database's text), for the caller to show once
// the unit has ended.
QString guardaCuentaEnUnidad(const std::function<bool()> &pasos);

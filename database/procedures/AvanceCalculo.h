#pragma once

// The steps of a year computation a window shows while it runs.  While an
// AvanceCalculo is open on this thread, the computations that read a year in
// groups of reads (the IVA, ISR and IETU years and their determinations)
// tell it each group they end, as (hecho, total) of their own steps, so the
// window moves its progress bar between them; the window stops the run by
// throwing from it (those reads write nothing).  Called through a stored
// procedure, what the function throws reaches the caller as that call's
// failure: the window tells a cancel it asked for by its own record.
#include <QtGlobal>

#include <functional>

namespace qv::procedures {

class AvanceCalculo {
public:
    using Funcion = std::function<void(qint64 hecho, qint64 total)>;
    explicit AvanceCalculo(Funcion funcion);
    ~AvanceCalculo();
    AvanceCalculo(const AvanceCalculo &) = delete;
    AvanceCalculo &operator=(const AvanceCalculo &) = delete;

    // Tells the innermost AvanceCalculo open on this thread (none: nothing).
    static void paso(qint64 hecho, qint64 total);

private:
    Funcion funcion_;
    AvanceCalculo *anterior_ = nullptr;
};

// The steps of a computation counted as they end: each avanza() tells the
// open AvanceCalculo one more of `total`.
class PasosCalculo {
public:
    explicit PasosCalculo(qint64 total) : total_(total) {}
    void avanza() { AvanceCalculo::paso(++hecho_, total_); }

private:
    qint64 total_;
    qint64 hecho_ = 0;
};

}  // namespace qv::procedures

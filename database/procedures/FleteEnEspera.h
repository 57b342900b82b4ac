#pragma once
// A waybill's freight record and packages (stpAltaFacturaTransConBultos)
// left for the caller's next wait.  While one lives, the next such call on
// its connection whose caller keeps a db::Pipeline open queues the record's
// check, the record and the packages on it and answers 1 at once; the check
// then answers after the fact: once the caller has waited (its Pipeline's
// finish, or the next statement it sends that waits), resultado() gives what
// the call would have answered.  On SQLite, or with no Pipeline of the
// caller's open, the call runs and answers as it always does (enEspera()
// stays false).  Inside the caller's unit of work only.
//
//   db::Pipeline conFlete(c);
//   const data::FleteEnEspera flete(c);
//   data::altaFleteConBultos(...);        // 1: sent, its answer not read
//   ... the later steps, queued ...
//   conFlete.finish();                    // or any later wait
//   const int r = flete.resultado(conFlete.refusedStatement());
#include "platform/db/Connection.h"

#include <QtGlobal>

#include <memory>

namespace qv::procedures {

class FleteEnEspera {
public:
    explicit FleteEnEspera(db::Connection &c);
    ~FleteEnEspera();
    FleteEnEspera(const FleteEnEspera &) = delete;
    FleteEnEspera &operator=(const FleteEnEspera &) = delete;

    // Whether a call left its answer here.
    bool enEspera() const;
    // Once its answers are in, what the call answers: the record's id; 0
    // when the invoice does not exist or already has a record, or the record
    // was refused; -398 a refused package, its number (from 1) in `bulto`.
    // `rechazada`: the number, counted from the call's first statement, of
    // the one the server refused (-1 none; a number past the call's own
    // statements is a later step's).
    int resultado(qint64 rechazada, int *bulto = nullptr) const;

    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};

}  // namespace qv::procedures

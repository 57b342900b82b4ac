#pragma once

// The ledger's own check of every entry a unit of work posts: each movement
// it wrote, rewrote or took lines from has every line in whole cents and its
// charges equal to its credits in pesos when the unit commits, or the unit
// is refused (rolled back, nothing written) with the entry's document named.
// One check for every road: the writers of [contabilidad] note the
// movements they touch, and the unit reads those movements' sums in one
// statement just before its COMMIT (db::Connection::CommitCheck), sent in
// the COMMIT's own batch on PostgreSQL.  A unit that posts nothing runs
// nothing.
#include "platform/db/Connection.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace qv::procedures {

// The open transaction of `c` wrote, rewrote or removed lines of movement
// `movimiento` of company `empresa`: its unit checks that movement before
// it commits.  Outside a transaction nothing is noted.
void anotaMovimiento(db::Connection &c, qint64 empresa, qint64 movimiento);

// The movements of the ledger lines `donde` selects (a condition over
// [contabilidad], its values by name in `valores`), noted so: called before
// a statement rewrites or deletes those lines, so the entries they leave
// are checked too.  One read; nothing is read outside a transaction.
void anotaMovimientosDe(db::Connection &c, const QString &donde,
                        std::initializer_list<std::pair<const char *, QVariant>> valores);

// Runs `sentencia`, an UPDATE or DELETE of [contabilidad] lines (its values
// by name in `valores`), and notes the movements of the lines it changed or
// took away, read back from the statement itself (RETURNING): what is left
// of each of those entries is checked when the unit commits.  Every
// statement that changes a line's amount, side or movement, or deletes
// lines, goes through here (scripts/check-ledger-writes).  Gives the lines
// touched.
int cambiaContabilidad(db::Connection &c, const QString &sentencia,
                       std::initializer_list<std::pair<const char *, QVariant>> valores = {});

// The words of the refusal: "La póliza de la factura A-12 no cuadra: cargos
// 399.84, abonos 399.86".  `documento` is the ledger's code of the document
// ('Fac', 'CH', 'Ficha'…), `numero` its number as the books show it; with
// no document, or no number, the movement names the entry.  `sueltos`: a
// line carries a fraction of a cent, and the sums show their four decimals.
QString textoDescuadre(const QString &documento, const QString &numero, qint64 movimiento, Currency cargos,
                       Currency abonos, bool sueltos = false);

// The check of the entries the open unit has noted so far, run now rather
// than at the commit: the refusal's words (empty when they balance).  Those
// entries are not checked again at the commit unless written again.  For a
// run whose records each have a level of their own inside one unit (an
// import): a record whose entry does not balance is taken back alone.
QString revisaCuadre(db::Connection &c);

// While it lives, the units of work on `c` post lines that do not balance on
// purpose and are not checked for them: the tests of a posting procedure's
// own refusals and codes, which post one line at a time, say so with it.
// No save uses it.
class DescuadreDeliberado {
public:
    explicit DescuadreDeliberado(db::Connection &c);
    ~DescuadreDeliberado();
    DescuadreDeliberado(const DescuadreDeliberado &) = delete;
    DescuadreDeliberado &operator=(const DescuadreDeliberado &) = delete;

private:
    db::Connection &c_;
};

}  // namespace qv::procedures

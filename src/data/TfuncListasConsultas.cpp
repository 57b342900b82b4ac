// Lookups that go with the statement and freight lists: a payment by its
// number (and amount), a bank account's first cheque number, the highest
// numbers of the freight catalogues and their ids by number, key or name.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncBusquedas.h"

namespace {

// These texts serve twice: they are compared with tipoCheque to pick a statement, and the same
// tipoCheque is bound as :tipo against the stored kind. The comparison is exact, so a different
// case or a missing accent falls through to the statement for other kinds.
const QString KindCheque = QStringLiteral("Cheque");
const QString KindTarjeta = QStringLiteral("Tarjeta de Débito");
const QString KindTransferencia = QStringLiteral("Transferencia");

// The payment found by a count-and-id statement: -1 when more than one row
// matches, so the caller asks which one instead of taking either.
int pagoUnico(LecturaBusqueda &l) {
    // An aggregate without GROUP BY yields one row even when nothing matches, so the result of
    // abreFilas needs no test here: n is then simply 0.
    l.abreFilas();
    const int n = l.entero("n");
    if (n >= 2) return -1;
    // With one match MIN(idcheque) is that payment's own id, for instance n = 1 and idcheque = 57
    // gives 57. With no match MIN is NULL, so it is not read and 0 is returned.
    return n == 1 ? l.entero("idcheque") : 0;
}

// An id from the first row; 0 when there is no row or it is NULL.
int entero(LecturaBusqueda &l, const char *columna) {
    return l.abre(columna) ? l.entero(columna) : 0;
}

}  // namespace

// --- Payments ---------------------------------------------------------------

int Tfunc::IDChequePorNumero(int idBancoCuenta, int numCheque, int numTarjeta, int ejercicio, int mes,
                             const QString &tipoCheque) {
// The shared head is a macro because adjacent string literals are joined at compile time, which a
// variable would not allow. Each tail therefore starts with a space, and the macro is undefined
// once the statements exist.
#define QV_PAGO_POR_NUMERO                                                                  \
    "SELECT COUNT(*) AS n, MIN(idcheque) AS idcheque FROM vista_cheques_datos_principales " \
    "WHERE idempresa = :idempresa AND idbancocuenta = :idbancocuenta AND tipocheque = :tipo"
    static const char *const sqlCheque = QV_PAGO_POR_NUMERO " AND numcheque = :numcheque";
    // A payment number is looked up within its card, so the same number on two cards of one
    // account does not count as two matches.
    static const char *const sqlTarjeta = QV_PAGO_POR_NUMERO " AND numtarjeta = :numtarjeta AND numcheque = :numcheque";
    // For transfers the number is compared within one month and year. Number 5 in March and number
    // 5 in April are thus separate payments and do not lead to -1.
    static const char *const sqlTransferencia =
        QV_PAGO_POR_NUMERO " AND numcheque = :numcheque AND mes = :mes AND ejercicio = :ejercicio";
    // Other kinds are matched by company, account and kind alone. An id comes back only if the
    // account holds exactly one such payment; two or more give -1.
    static const char *const sqlOtro = QV_PAGO_POR_NUMERO;
#undef QV_PAGO_POR_NUMERO
    // The same three flags choose the statement and decide which values are bound. At most one can
    // be true, since each compares tipoCheque with a different text.
    const bool cheque = tipoCheque == KindCheque;
    const bool tarjeta = tipoCheque == KindTarjeta;
    const bool transferencia = tipoCheque == KindTransferencia;
    LecturaBusqueda l(consulta(cheque ? sqlCheque : tarjeta ? sqlTarjeta : transferencia ? sqlTransferencia : sqlOtro));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("idbancocuenta", idBancoCuenta).bind("tipo", tipoCheque);
    // Binds follow the placeholders of the chosen statement. "Transferencia" takes numcheque, mes
    // and ejercicio; "Tarjeta de Débito" takes numcheque and numtarjeta; another kind takes none
    // of these. A new placeholder in a statement needs its bind under the matching flag.
    if (cheque || tarjeta || transferencia) l.bind("numcheque", numCheque);
    if (tarjeta) l.bind("numtarjeta", numTarjeta);
    if (transferencia) l.bind("mes", mes).bind("ejercicio", ejercicio);
    return pagoUnico(l);
}

// Unlike IDChequePorNumero, all variants here are limited to the given year and month. The result
// reads the same way: the id, 0 for no match, -1 for several. The unnamed text parameter takes no
// part in the search.
int Tfunc::IDChequePorImporte(int ejercicio, int mes, int idBancoCuenta, int numCheque, int numTarjeta,
                              const QString &tipoCheque, const QString &, qv::Currency importe) {
#define QV_PAGO_POR_IMPORTE                                                                                      \
    "SELECT COUNT(*) AS n, MIN(idcheque) AS idcheque FROM vista_cheques_datos_principales "                      \
    "WHERE idempresa = :idempresa AND ejercicio = :ejercicio AND mes = :mes AND idbancocuenta = :idbancocuenta " \
    "AND tipocheque = :tipo"
    // The amount is compared for equality with totalcheque, with no tolerance, so a difference of
    // one cent means no match.
    static const char *const sqlCheque = QV_PAGO_POR_IMPORTE " AND numcheque = :numcheque AND totalcheque = :total";
    static const char *const sqlTarjeta =
        QV_PAGO_POR_IMPORTE " AND numtarjeta = :numtarjeta AND numcheque = :numcheque AND totalcheque = :total";
    // A card payment typed by its card number alone (no payment number): by card and amount.
    static const char *const sqlTarjetaSinNumero =
        QV_PAGO_POR_IMPORTE " AND numtarjeta = :numtarjeta AND totalcheque = :total";
    // A transfer is known by its number within the month; its amount is not
    // compared.
    static const char *const sqlTransferencia = QV_PAGO_POR_IMPORTE " AND numcheque = :numcheque";
    // Neither number nor amount is compared for other kinds: the month, account and kind must be
    // enough to leave a single payment, otherwise the answer is -1 or 0.
    static const char *const sqlOtro = QV_PAGO_POR_IMPORTE;
#undef QV_PAGO_POR_IMPORTE
    const bool cheque = tipoCheque == KindCheque;
    const bool tarjeta = tipoCheque == KindTarjeta;
    const bool transferencia = tipoCheque == KindTransferencia;
    // Zero and negative numbers both count as "no payment number", but for cards alone. A cheque
    // with number 0 is still searched with numcheque = 0.
    const bool sinNumero = tarjeta && numCheque <= 0;
    // sinNumero must be tested before tarjeta, because both are true for a card without a number.
    // The other way round, sqlTarjetaSinNumero could never be chosen.
    LecturaBusqueda l(consulta(cheque          ? sqlCheque
                               : sinNumero     ? sqlTarjetaSinNumero
                               : tarjeta       ? sqlTarjeta
                               : transferencia ? sqlTransferencia
                                               : sqlOtro));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("ejercicio", ejercicio).bind("mes", mes);
    l.bind("idbancocuenta", idBancoCuenta).bind("tipo", tipoCheque);
    // Card 4321 with number 0 and amount 150.00 skips this bind, since its statement has no
    // :numcheque, and binds only the card and the total below. With number 8 all three are bound.
    if ((cheque || tarjeta || transferencia) && !sinNumero) l.bind("numcheque", numCheque);
    if (tarjeta) l.bind("numtarjeta", numTarjeta);
    // Transfers are left out because their statement has no :total; importe is then ignored.
    if (cheque || tarjeta) l.bind("total", importe);
    return pagoUnico(l);
}

int Tfunc::InicioChequesBancoCuenta(int idBancoCuenta) {
    // The bank account by its ledger account id, as the bank data module
    // reads it.
    LecturaBusqueda l(consulta(R"(SELECT iniciocheques FROM vista_bancos_cuentas
WHERE idcuentacontable = :idbancocuenta ORDER BY idbancocuenta LIMIT 1)"));
    l.bind("idbancocuenta", idBancoCuenta);
    // An account that is not found starts its cheques at 1, so unlike the id lookups below, the
    // result does not tell a missing account from one that really starts at 1.
    return l.abreFilas() ? l.entero("iniciocheques") : 1;
}

// --- Freight catalogue ids and names -------------------------------------------
// The first row decides; rows are taken by id so the answer does not depend
// on the engine's scan order.  Trucks, drivers, pick-up places and permit
// holders belong to one company of the firm: a lookup never answers with
// another company's.

int Tfunc::IDCiudadPorClave(const QString &claveCiudad) {
    // If two cities of the company share a key, say ids 12 and 30, the lower id 12 is returned
    // each time. The line break inside the raw string is part of the SQL and separates the words
    // like a space.
    LecturaBusqueda l(consulta(R"(SELECT idciudad FROM vista_ciudades
WHERE claveciudad = :clave AND idempresa = :idempresa ORDER BY idciudad LIMIT 1)"));
    l.bind("clave", claveCiudad).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idciudad");
}

void Tfunc::NomCiudadPorID(int idCiudad, QString &nomCiudad) {
    // Emptied before the query, so an unknown id or a NULL name leaves an empty text and not the
    // name from an earlier call that used the same variable.
    nomCiudad.clear();
    LecturaBusqueda l(consulta("SELECT nomciudad FROM vista_ciudades WHERE idciudad = :id LIMIT 1"));
    l.bind("id", idCiudad);
    if (l.abre("nomciudad")) nomCiudad = l.texto("nomciudad");
}

// The number is matched inside the current company; a truck with the same number in another
// company is not seen. 0 means not found, so callers must test for it before storing the id.
int Tfunc::IDCamionPorNum(int numCamion) {
    LecturaBusqueda l(consulta(R"(SELECT idcamion FROM vista_camiones_datos_completos
WHERE numcamion = :num AND idempresa = :idempresa ORDER BY idcamion LIMIT 1)"));
    l.bind("num", numCamion).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idcamion");
}

int Tfunc::IDChoferPorNum(int numChofer) {
    LecturaBusqueda l(consulta(R"(SELECT idchofer FROM vista_choferes_datos_completos
WHERE numchofer = :num AND idempresa = :idempresa ORDER BY idchofer LIMIT 1)"));
    l.bind("num", numChofer).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idchofer");
}

// The whole name is compared with =, so a part of a name finds nobody. Of two drivers with the
// same name the one with the lower id is taken, without a sign that there was a choice.
int Tfunc::IDChoferPorNombre(const QString &nomChofer) {
    LecturaBusqueda l(consulta(R"(SELECT idchofer FROM vista_choferes_datos_completos
WHERE nomchofer = :nombre AND idempresa = :idempresa ORDER BY idchofer LIMIT 1)"));
    l.bind("nombre", nomChofer).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idchofer");
}

// A number counts only together with its type: number 3 of one type and number 3 of another are
// different places. Both must be passed as stored to get an id other than 0.
int Tfunc::IDRecoleccionPorNum(const QString &tipoRecoleccion, int numRecoleccion) {
    LecturaBusqueda l(consulta(R"(SELECT idrecoleccion FROM vista_tipos_recoleccion_entrega
WHERE tiporecoleccion = :tipo AND numrecoleccion = :num AND idempresa = :idempresa
ORDER BY idrecoleccion LIMIT 1)"));
    l.bind("tipo", tipoRecoleccion).bind("num", numRecoleccion).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idrecoleccion");
}

// Same search as IDRecoleccionPorNum, with the place's name in the role of the number; the type is
// still required.
int Tfunc::IDRecoleccionPorNombre(const QString &tipoRecoleccion, const QString &recoleccion) {
    LecturaBusqueda l(consulta(R"(SELECT idrecoleccion FROM vista_tipos_recoleccion_entrega
WHERE tiporecoleccion = :tipo AND recoleccion = :nombre AND idempresa = :idempresa
ORDER BY idrecoleccion LIMIT 1)"));
    l.bind("tipo", tipoRecoleccion).bind("nombre", recoleccion).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idrecoleccion");
}

// No company is bound: the number is looked up in the whole table. The raw string lets the quoted
// table name, which contains a space, stand without escapes.
int Tfunc::IDFraccionPorNum(int numFraccion) {
    LecturaBusqueda l(consulta(R"(SELECT idfraccion FROM "fracciones clase"
WHERE numfraccion = :num ORDER BY idfraccion LIMIT 1)"));
    l.bind("num", numFraccion);
    return entero(l, "idfraccion");
}

// Handling services are looked up without a company, as are charge types and fractions, so one
// number gives the same id whichever company is active.
int Tfunc::IDManiobraPorNum(int numManiobra) {
    LecturaBusqueda l(consulta(R"(SELECT idmaniobra FROM vista_maniobras
WHERE nummaniobra = :num ORDER BY idmaniobra LIMIT 1)"));
    l.bind("num", numManiobra);
    return entero(l, "idmaniobra");
}

int Tfunc::IDManiobraPorNombre(const QString &nomManiobra) {
    LecturaBusqueda l(consulta(R"(SELECT idmaniobra FROM vista_maniobras
WHERE nommaniobra = :nombre ORDER BY idmaniobra LIMIT 1)"));
    l.bind("nombre", nomManiobra);
    return entero(l, "idmaniobra");
}

// The reverse of the two lookups above. Like NomCiudadPorID it clears the text first, so an empty
// result stands for an id that was not found or has no name.
void Tfunc::NomManiobraPorID(int idManiobra, QString &nomManiobra) {
    nomManiobra.clear();
    LecturaBusqueda l(consulta("SELECT nommaniobra FROM vista_maniobras WHERE idmaniobra = :id LIMIT 1"));
    l.bind("id", idManiobra);
    if (l.abre("nommaniobra")) nomManiobra = l.texto("nommaniobra");
}

int Tfunc::IDTipoCobroPorNum(int numTipoCobro) {
    LecturaBusqueda l(consulta(R"(SELECT idtipocobro FROM vista_tipos_cobro
WHERE numtipocobro = :num ORDER BY idtipocobro LIMIT 1)"));
    l.bind("num", numTipoCobro);
    return entero(l, "idtipocobro");
}

// Unlike handling services, permit holders are searched within the active company, so the same key
// may give another id, or 0, after the company changes.
int Tfunc::IDPermisionarioPorClave(const QString &cvePermisionario) {
    LecturaBusqueda l(consulta(R"(SELECT idpermisionario FROM vista_permisionarios
WHERE cvepermisionario = :clave AND idempresa = :idempresa ORDER BY idpermisionario LIMIT 1)"));
    l.bind("clave", cvePermisionario).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idpermisionario");
}

// Takes the exact full name. When both are known, the key and this name can lead to different ids
// if names repeat, as the lowest id is taken here.
int Tfunc::IDPermisionarioPorNombre(const QString &nomPermisionario) {
    LecturaBusqueda l(consulta(R"(SELECT idpermisionario FROM vista_permisionarios
WHERE nompermisionario = :nombre AND idempresa = :idempresa ORDER BY idpermisionario LIMIT 1)"));
    l.bind("nombre", nomPermisionario).bind("idempresa", sesionBusqueda().IDEmpresa);
    return entero(l, "idpermisionario");
}

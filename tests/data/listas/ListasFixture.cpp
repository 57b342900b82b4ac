/*
 * Builds the data the list tests read: the base class brings up the demo firm, SetUp adds
 * catalogue rows through the business and central connections, and then several views give way to
 * small tables with fixed rows. The bank account id is looked up once and written into the
 * statement tables, so payments, vouchers and deposits all point at one account. Statement rows
 * refer back to payments and vouchers by id, so ids have to agree across the tables.
 */
#include "tests/data/listas/ListasFixture.h"

using namespace Qt::StringLiterals;

namespace qv::test {

void ListasDb::SetUp() {
    // The cases count the catalogue rows they add themselves: a demo without
    // the SAT catalogues.
    qputenv("QUORVANTA_SAT_CATALOGS", " ");
    // A skip raised in the base SetUp only returns from that function, so IsSkipped has to be
    // asked here; otherwise the inserts below would run without the setup they depend on.
    TfuncDb::SetUp();
    if (IsSkipped()) return;

    // The three regimes cover each kind of tipopersona: Moral, Física and an empty one that
    // belongs to neither.
    exec(
        u"INSERT INTO \"cat regimenfiscal\" (numregimen, cveregimen, descripcion, tipopersona) VALUES "
        "(601, '601', 'General de Ley Personas Morales', 'Moral'), "
        "(605, '605', 'Sueldos y Salarios', 'Física'), "
        "(616, '616', 'Sin obligaciones fiscales', '')"_s);
    exec(
        u"INSERT INTO \"catcp cvetransporte\" (numcvetransporte, cvetransporte, descripcion) VALUES "
        "(1, '01', 'Autotransporte'), (2, '02', 'Transporte Marítimo')"_s);
    // nummeses is not a calendar month: 13 and 14 stand for pairs of months. Months 3 to 11 are
    // left out, so position and number part ways after the second row.
    execCentral(
        u"INSERT INTO \"cat meses\" (nummeses, cvemeses, nommeses) VALUES "
        "(1, '01', 'Enero'), (2, '02', 'Febrero'), (12, '12', 'Diciembre'), (13, '13', 'Enero-Febrero'), "
        "(14, '14', 'Marzo-Abril')"_s);
    // Two colonias share postal code 06600 and one has 44100, so a lookup by code meets both a
    // repeated and a single match.
    execCentral(
        u"INSERT INTO \"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, nomcolonia) VALUES "
        "(1, '0001', '06600', 'Roma Norte'), (2, '0002', '06600', 'Juárez'), "
        "(3, '0003', '44100', 'Centro')"_s);
    // Payment forms the company keeps: one for company 1, another for company 2.
    replaceRelation(u"vista_cat_formapago_empresa"_s,
                    u"CREATE TABLE vista_cat_formapago_empresa (idempresa INTEGER, idcatformapago INTEGER, "
                    "numformapago INTEGER, cveformapago VARCHAR(2), descripcion TEXT, bancarizado INTEGER);"
                    "INSERT INTO vista_cat_formapago_empresa VALUES "
                    "(1, 3, 3, '03', 'Transferencia electrónica de fondos', 1), (2, 1, 1, '01', 'Efectivo', 0);"_s);
    // Id 7 goes in before id 2, and T3S2 before C2, so insertion order matches neither id nor key
    // order. The first row also has a NULL model year.
    replaceRelation(u"vista_catcp_configautotransporte_empresa"_s,
                    u"CREATE TABLE vista_catcp_configautotransporte_empresa (idempresa INTEGER, "
                    "idcatcpconfigauto INTEGER, cveconfigauto VARCHAR(10), descripcion TEXT, placavm VARCHAR(10), "
                    "aniomodelovm INTEGER);"
                    "INSERT INTO vista_catcp_configautotransporte_empresa VALUES "
                    "(1, 7, 'T3S2', 'Tractocamión de tres ejes', 'XYZ789', NULL), "
                    "(1, 2, 'C2', 'Camión unitario', 'ABC123', 2020);"_s);

    // Statement candidates of the bank account in May 2024.
    const QString banco = QString::number(cuentaBanco());
    // B marks the account id: with id 57, ", B, " becomes ", 57, ". The commas in the pattern keep
    // other capital Bs intact. The suffix covers all the joined literals, so replace works on the
    // whole text. Rows differ by one trait or so: 2, 4 and 9 fall in April, 5 in June, 10 in
    // another branch, and 7 is already in a statement. Row 6 is dated 18:30 on May 31, which an
    // upper limit of midnight that day would lose. Row 8 has a lineacaptura of blanks only.
    // "Cancelado" in row 3 is the payee; its estadoregistro is Activo.
    replaceRelation(
        u"vista_cheques_datos_principales"_s,
        u"CREATE TABLE vista_cheques_datos_principales (idcheque INTEGER, idempresa INTEGER, "
        "idsucursal INTEGER, idbancocuenta INTEGER, tipocheque VARCHAR(30), numtarjeta INTEGER, "
        "numcheque INTEGER, mes INTEGER, ejercicio INTEGER, fecha TIMESTAMP, totalcheque BIGINT, "
        "beneficiario VARCHAR(100), estadoregistro VARCHAR(20), lineacaptura VARCHAR(60));"
        "INSERT INTO vista_cheques_datos_principales VALUES "
        "(1, 1, 1, B, 'Cheque', 0, 101, 5, 2024, '2024-05-10 00:00:00', 12345000, 'Papelería', 'Activo', ''),"
        "(2, 1, 1, B, 'Cheque', 0, 102, 4, 2024, '2024-04-28 00:00:00', 990000, 'Luz', 'Activo', ''),"
        "(3, 1, 1, B, 'Cheque', 0, 103, 5, 2024, '2024-05-11 00:00:00', 10000, 'Cancelado', 'Activo', ''),"
        "(4, 1, 1, B, 'Transferencia', 0, 201, 4, 2024, '2024-04-25 00:00:00', 50000000, 'SAT', 'Activo', "
        "'0424 1234 5678'),"
        "(5, 1, 1, B, 'Cheque', 0, 104, 6, 2024, '2024-06-01 00:00:00', 10000, 'Renta', 'Activo', ''),"
        "(6, 1, 1, B, 'Tarjeta de Débito', 4321, 301, 5, 2024, '2024-05-31 18:30:00', 2500000, "
        "'Gasolina', 'Activo', ''),"
        "(7, 1, 1, B, 'Cheque', 0, 105, 5, 2024, '2024-05-15 00:00:00', 10000, 'Agua', 'Activo', ''),"
        "(8, 1, 1, B, 'Cheque', 0, 106, 5, 2024, '2024-05-02 00:00:00', 10000000, 'IMSS', 'Activo', '  '),"
        "(9, 1, 1, B, 'Transferencia', 0, 202, 4, 2024, '2024-04-20 00:00:00', 10000, 'SAT', 'Activo', "
        "'0324 9999'),"
        "(10, 1, 2, B, 'Cheque', 0, 107, 5, 2024, '2024-05-03 00:00:00', 10000, 'Otra sucursal', "
        "'Activo', '');"_s.replace(u", B, "_s, u", "_s + banco + u", "_s));
    // Voucher 10 appears twice with identical values, so adding up raw rows would give 30000000
    // instead of 15000000. Voucher 11 is from April 30 and 13 from June 2, just outside May on
    // either side.
    replaceRelation(u"vista_fichas_detalles"_s,
                    u"CREATE TABLE vista_fichas_detalles (idficha INTEGER, numficha INTEGER, fecha TIMESTAMP, "
                    "totalficha BIGINT, idempresa INTEGER, idsucursal INTEGER, idbancocuenta INTEGER, "
                    "formapago VARCHAR(30), numcobro VARCHAR(20), tipocobranza VARCHAR(30), clavepago VARCHAR(20), "
                    "idbanco INTEGER, nombanco VARCHAR(60), mes INTEGER);"
                    "INSERT INTO vista_fichas_detalles VALUES "
                    "(10, 1, '2024-05-03 00:00:00', 15000000, 1, 1, B, 'Cheque', 'C-1', 'Facturas', 'FAC', 1, "
                    "'BANAMEX', 5),"
                    "(10, 1, '2024-05-03 00:00:00', 15000000, 1, 1, B, 'Cheque', 'C-1', 'Facturas', 'FAC', 1, "
                    "'BANAMEX', 5),"
                    "(11, 2, '2024-04-30 00:00:00', 8000000, 1, 1, B, 'Transferencia', 'C-2', 'Recibos', 'REC', 2, "
                    "'BBVA', 4),"
                    "(12, 3, '2024-05-20 00:00:00', 100000, 1, 1, B, 'Cheque', 'C-3', 'Facturas', 'FAC', 1, "
                    "'BANAMEX', 5),"
                    "(13, 4, '2024-06-02 00:00:00', 100000, 1, 1, B, 'Cheque', 'C-4', 'Facturas', 'FAC', 1, "
                    "'BANAMEX', 6);"_s.replace(u", B, "_s, u", "_s + banco + u", "_s));
    // One row per voucher, with the same months as the detail rows above; keep both in step. The
    // account is the last column here, so the placeholder is matched as ", B)".
    replaceRelation(u"vista_fichas_deposito"_s,
                    u"CREATE TABLE vista_fichas_deposito (idficha INTEGER, idempresa INTEGER, idsucursal INTEGER, "
                    "ejercicio INTEGER, mes INTEGER, idbancocuenta INTEGER);"
                    "INSERT INTO vista_fichas_deposito VALUES (10, 1, 1, 2024, 5, B), (11, 1, 1, 2024, 4, B), "
                    "(12, 1, 1, 2024, 5, B), (13, 1, 1, 2024, 6, B);"_s.replace(u", B)"_s, u", "_s + banco + u")"_s));
    // Payment 7 and voucher 12 are already in a statement.
    replaceRelation(u"vista_estados_cuenta_detalles"_s,
                    u"CREATE TABLE vista_estados_cuenta_detalles (idestadocuenta INTEGER, idcheque INTEGER, "
                    "idficha INTEGER, tipomovimiento VARCHAR(30));"
                    "INSERT INTO vista_estados_cuenta_detalles VALUES (900, 7, NULL, 'Cheque'), "
                    "(900, NULL, 12, 'Depósito');"_s);
}

void ListasDb::execCentral(const QString &sql) {
    db::Query q(central(), sql);
    q.exec();
}

// MIN makes the choice independent of row order when company 1 has several accounts. The alias n
// is the column contar reads.
int ListasDb::cuentaBanco() {
    return contar(u"SELECT MIN(idcuentacontable) AS n FROM vista_bancos_cuentas WHERE idempresa = 1"_s);
}

// The query must name its result column n, and only the row the query opens on is read.
int ListasDb::contar(const QString &sql) {
    db::Query q(business(), sql);
    q.open();
    return q.field(u"n"_s).asInteger();
}

}  // namespace qv::test

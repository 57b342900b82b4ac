/*
 * Exercises the list fillers of Tfunc at their edges: blank or malformed filters, NULL fields,
 * months and companies without rows. A filler writes one query into lists that run in step, so the
 * index chosen in the display list picks the id or key at that index in the others; many lists
 * open with a fixed entry whose id is 0. The tests seed or replace rows, call a filler and mostly
 * compare whole lists, which pins order and length as well. Lists are reused between calls, and a
 * fill replaces what the last one left. Tests switch the login company in dbm() before the fill it
 * concerns.
 */
#include "platform/db/DbError.h"
#include "platform/ui/Lista.h"
#include "tests/data/listas/ListasFixture.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>

using namespace Qt::StringLiterals;
using qv::ui::Lista;

namespace qv::test {

namespace {

// Reads one index across lists that run in step, so a whole row can be compared at once; index 1
// is the row after the fixed entry.
QStringList fila(const std::vector<Lista *> &listas, int i) {
    QStringList f;
    for (Lista *l : listas) f.append(l->item(i));
    return f;
}

}  // namespace

// --- Bank statement lists -------------------------------------------------

TEST_F(ListasDb, PagosSinConciliarPorTipoConFormaYOrden) {
    Lista d, id;
    const int banco = cuentaBanco();
    f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Tarjeta de Débito"_s, {}, {});
    // A payment late on the month's last day still belongs to the month.
    EXPECT_EQ(d.items(), (QStringList{u"[Seleccione]"_s, u"31/05/2024 - 250.00 - 4321-301"_s}));
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"6"_s}));

    // Asked for May, the list shows these April transfers: the month is a cut-off, and earlier
    // payments still pending are carried along, the latest date first.
    f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Transferencia"_s, {}, {});
    EXPECT_EQ(d.items(),
              (QStringList{u"[Seleccione]"_s, u"25/04/2024 - 5,000.00 - 201"_s, u"20/04/2024 - 1.00 - 202"_s}));
    // A kind without a display form adds nothing.
    f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Otro"_s, {}, {});
    EXPECT_EQ(d.items(), QStringList{u"[Seleccione]"_s});
    EXPECT_EQ(d.itemIndex(), 0);
}

TEST_F(ListasDb, IdsExcluidosSeLiganYUnTextoAjenoSeRechaza) {
    Lista d, id;
    const int banco = cuentaBanco();
    // The blank after the comma is accepted; with ids 1 and 8 excluded, id 2 remains.
    f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Cheque"_s, {}, u"1, 8"_s);
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"2"_s}));

    // The text must be a list of numbers or the call is refused. The four samples are a piece of a
    // condition, a second statement, a gap between commas and a word.
    for (const QString &malo : {u"1) OR (1=1"_s, u"1; DELETE FROM tarjetas"_s, u"1,,2"_s, u"abc"_s}) {
        SCOPED_TRACE(malo.toStdString());
        EXPECT_THROW(f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Cheque"_s, {}, malo), db::DbError);
        // The lists are already reset to their fixed entries when the call throws, so rows of the
        // earlier fill do not stay behind a refused one.
        EXPECT_EQ(d.items(), QStringList{u"[Seleccione]"_s});
        EXPECT_EQ(id.items(), QStringList{u"0"_s});
        EXPECT_THROW(f().LlenaFichasSinConciliar(d, id, 2024, 5, banco, u"Todos"_s, malo), db::DbError);
        EXPECT_THROW(f().LlenaChequesLineaCaptura(d, id, 2024, 5, banco, 0, {}, malo), db::DbError);
    }
    // Capitals in the kind and blanks around the number are both accepted; of vouchers 10 and 11,
    // the exclusion leaves 11.
    f().LlenaFichasSinConciliar(d, id, 2024, 5, banco, u"TODOS"_s, u" 10 "_s);
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"11"_s}));
}

TEST_F(ListasDb, FichasPorTipoDeCobranzaYConCartaPorte) {
    Lista d, id;
    const int banco = cuentaBanco();
    f().LlenaFichasSinConciliar(d, id, 2024, 5, banco, u"  todos "_s, {});
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"10"_s, u"11"_s}));
    f().LlenaFichasSinConciliar(d, id, 2024, 5, banco, u"Recibos"_s, {});
    EXPECT_EQ(d.items(), (QStringList{u"[Seleccione]"_s, u"30/04/2024 - 800.00 - REC C-2"_s}));
    dbm().EsConfigCP = true;
    f().LlenaFichasSinConciliar(d, id, 2024, 5, banco, u"Facturas"_s, {});
    EXPECT_EQ(d.items(), (QStringList{u"[Seleccione]"_s, u"03/05/2024 - 1,500.00 - Ficha 1"_s}));
    // April's cut-off leaves May's voucher out.
    f().LlenaFichasSinConciliar(d, id, 2024, 4, banco, u"Todos"_s, {});
    // Voucher 10 is dated 03/05/2024 and voucher 11 is dated 30/04/2024, so a cut-off at the end
    // of April keeps the second.
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"11"_s}));
}

TEST_F(ListasDb, LineaDeCapturaDesdeEl21DelMesAnterior) {
    Lista d, id;
    const int banco = cuentaBanco();
    // Two payments on either side of the limit. For January 2024 the range opens on 21 December
    // 2023, so LC-DIC of the 21st is in and LC-OLD of the 20th is out. Choosing January also makes
    // the start fall in the previous year.
    exec(
        u"INSERT INTO vista_cheques_datos_principales VALUES (20, 1, 1, :b, 'Cheque', 0, 401, 12, 2023, "
        "'2023-12-21 09:00:00', 10000, 'SAT', 'Activo', 'LC-DIC'), (21, 1, 1, :b, 'Cheque', 0, 402, 12, 2023, "
        "'2023-12-20 09:00:00', 10000, 'SAT', 'Activo', 'LC-OLD')"_s,
        {{"b", banco}});
    f().LlenaChequesLineaCaptura(d, id, 2024, 1, banco, 0, u"Pago de Impuestos"_s, {});
    EXPECT_EQ(d.items(), (QStringList{u"[Seleccione]"_s, u"401 - 1.00 - LC-DIC"_s}));
    f().LlenaChequesLineaCaptura(d, id, 2024, 5, banco, 0, {}, {});
    // From April 21: the transfer of April 20 is out, blank capture lines too.
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"4"_s}));
}

TEST_F(ListasDb, LasListasDelEstadoCreanUnSoloEncabezadoDelMes) {
    Lista d, id, idBanco;
    const int banco = cuentaBanco();
    const QString cuantos =
        u"SELECT COUNT(*) AS n FROM \"estados cuenta\" WHERE idbancocuenta = %1 AND "
        "ejercicio = 2024 AND mes = 5 AND idempresa = 1 AND idsucursal = 1"_s.arg(banco);
    // The count must start at zero, or the 1 expected below would not show that the fills created
    // the header.
    ASSERT_EQ(contar(cuantos), 0);
    f().LlenaChequesSinConciliar(d, id, 2024, 5, banco, 0, u"Cheque"_s, {}, {});
    f().LlenaChequesLineaCaptura(d, id, 2024, 5, banco, 0, {}, {});
    f().LlenaFichasPorFormaPago(d, id, idBanco, 2024, 5, banco, u"Cheque"_s, u"Depósito"_s);
    EXPECT_EQ(contar(cuantos), 1);
    // Another month of the same account is another header; a voucher list
    // for a non-existent account creates none.
    f().LlenaFichasSinConciliar(d, id, 2024, 6, banco, u"Todos"_s, {});
    f().LlenaChequesSinConciliar(d, id, 2024, 6, banco, 0, u"Cheque"_s, {}, {});
    // Counts the whole table: the header of May plus that of June, 1 + 1 = 2, although two fills
    // asked for June.
    EXPECT_EQ(contar(u"SELECT COUNT(*) AS n FROM \"estados cuenta\""_s), 2);
    // 13 is not a month; the fill for it must add no header, so the total stays at 2.
    f().LlenaChequesSinConciliar(d, id, 2024, 13, banco, 0, u"Cheque"_s, {}, {});
    EXPECT_EQ(contar(u"SELECT COUNT(*) AS n FROM \"estados cuenta\""_s), 2);
}

TEST_F(ListasDb, FichasPorFormaDePagoSinLasDelEstadoDelMes) {
    Lista d, id, idBanco;
    const int banco = cuentaBanco();
    f().LlenaFichasPorFormaPago(d, id, idBanco, 2024, 5, banco, u"Transferencia"_s, u"Depósito"_s);
    EXPECT_EQ(d.items(), (QStringList{u"[Seleccione]"_s, u"4 - C-2 - 800.00"_s}));
    EXPECT_EQ(idBanco.items(), (QStringList{u"0"_s, u"2"_s}));

    // Needs the header left by the fill above. Its id is the highest one, so it can be read
    // without knowing the number assigned.
    const int edo = contar(u"SELECT MAX(idestadocuenta) AS n FROM \"estados cuenta\""_s);
    exec(u"INSERT INTO vista_estados_cuenta_detalles VALUES (:e, NULL, 10, 'Depósito')"_s, {{"e", edo}});
    f().LlenaFichasPorFormaPago(d, id, idBanco, 2024, 5, banco, u"Cheque"_s, u"Depósito"_s);
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"12"_s}));
    // The exclusion goes by kind as well as by voucher: 10 was put on the statement as Depósito,
    // so a list for Traspaso still offers it beside 12.
    f().LlenaFichasPorFormaPago(d, id, idBanco, 2024, 5, banco, u"Cheque"_s, u"Traspaso"_s);
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"10"_s, u"12"_s}));
    // January looks at January only.
    f().LlenaFichasPorFormaPago(d, id, idBanco, 2024, 1, banco, u"Cheque"_s, u"Depósito"_s);
    EXPECT_EQ(id.items(), QStringList{u"0"_s});
}

// --- Filter columns and filter texts ----------------------------------------

TEST_F(ListasDb, ColumnaDeFiltroSoloDeLasBanderasDelCatalogo) {
    Lista n, id, num, fijo, ex, sin;
    const int bancos = contar(
        u"SELECT idcuentacontable AS n FROM vista_cuentas_contables WHERE idempresa = 1 "
        "AND esctamayor = 1 AND nomcuentafijo = 'BANCOS'"_s);
    // The column name is accepted with outer blanks and in mixed case. No subaccount has the flag
    // yet, so the fixed entry stands alone.
    f().LlenaSubCuentasFiltro(bancos, n, id, num, fijo, ex, sin, u" FiltroCajaChica "_s);
    EXPECT_EQ(n.items(), QStringList{u"[Seleccione]"_s});
    exec(
        u"UPDATE \"cuentas contables filtro\" SET filtrocajachica = 1 WHERE idcuentacontable IN "
        "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idctamayor = :m)"_s,
        {{"m", bancos}});
    f().LlenaSubCuentasFiltro(bancos, n, id, num, fijo, ex, sin, u"filtrocajachica"_s);
    EXPECT_EQ(n.items(), (QStringList{u"[Seleccione]"_s, u"BANCO DEMOSTRACION 0123456789"_s,
                                      u"BANCO DEMOSTRACION DOLARES 9876543210"_s}));
    EXPECT_EQ(num.items(), (QStringList{QString(), u"102.1"_s, u"102.9"_s}));
    f().LlenaSubCuentasFiltro(bancos, n, id, num, fijo, ex, sin, u"  "_s);
    // For this filler a blank column means no filter: the fixed entry and two subaccounts make 3.
    EXPECT_EQ(n.count(), 3);

    // An expression, a column that is not a filter flag, and a flag followed by more SQL. A column
    // name cannot be bound as a parameter, so what is accepted has to be limited to the known
    // flags.
    for (const QString &malo : {u"1 = 1 OR esctamayor"_s, u"nomcuentacontable"_s, u"filtrocajachica; DROP"_s}) {
        SCOPED_TRACE(malo.toStdString());
        EXPECT_THROW(f().LlenaSubCuentasFiltro(bancos, n, id, num, fijo, ex, sin, malo), db::DbError);
        EXPECT_THROW(f().LlenaCuentasMayor(n, id, malo), db::DbError);
    }
    // These two always narrow: a blank column is refused too.
    EXPECT_THROW(f().LlenaCuentasMayor(n, id, {}), db::DbError);
    EXPECT_EQ(n.items(), QStringList{u"[Seleccione]"_s});
    EXPECT_THROW(f().LlenaSubCuentas(bancos, n, id, u" "_s), db::DbError);

    // A grid's items stay as they were when the fill is refused.
    QStringList items{u"antes"_s};
    // The list is bound to items and writes into it, so items itself shows whether a refused fill
    // touched the grid's content.
    Lista grid(&items);
    EXPECT_THROW(f().LlenaGridSubCuentas(bancos, grid, u"x"_s), db::DbError);
    EXPECT_EQ(items, QStringList{u"antes"_s});
    f().LlenaGridSubCuentas(bancos, grid, {});
    EXPECT_EQ(items,
              (QStringList{u" "_s, u"BANCO DEMOSTRACION 0123456789"_s, u"BANCO DEMOSTRACION DOLARES 9876543210"_s}));
}

TEST_F(ListasDb, SubcuentasSinFluctuacion) {
    const int bancos = contar(
        u"SELECT idcuentacontable AS n FROM vista_cuentas_contables WHERE idempresa = 1 "
        "AND esctamayor = 1 AND nomcuentafijo = 'BANCOS'"_s);
    int numero = 0;
    // FLUCT. stands at the start, at the end and in the middle of these names, so the exclusion
    // has to find it at any of those positions.
    for (const char *nombre : {"FLUCT. CAMBIARIA", "UTILIDAD POR FLUCT.", "PERDIDA FLUCT. BANCO"}) {
        ++numero;
        exec(
            u"INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
            "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, "
            "idctatitulo, esctamayor, esctatitulo) VALUES (1, 1, 2, 9, 9, :num, :n, :n, 'Deudora', "
            "'Balance', :m, :m, 1, 0, 0)"_s,
            {{"n", QString::fromUtf8(nombre)}, {"m", bancos}, {"num", u"102.9%1"_s.arg(numero)}});
    }
    Lista n;
    f().LlenaSubCuentasSinFluctuacion(bancos, n);
    EXPECT_EQ(n.items(), (QStringList{u"[Seleccione]"_s, u"BANCO DEMOSTRACION 0123456789"_s,
                                      u"BANCO DEMOSTRACION DOLARES 9876543210"_s}));
    f().LlenaSubCuentasSucursal(bancos, n);
    // The fixed entry, 2 demo accounts and the 3 added here make 6. The added rows can therefore
    // be listed, and their absence above comes from the exclusion.
    EXPECT_EQ(n.count(), 6);
}

TEST_F(ListasDb, TextosDeFiltroConComillaYTiposDePersona) {
    Lista d, k, ds, id;
    // The quote must reach the query as data, since pasted into the SQL text it would end the
    // literal early. No state matches, so the empty first entry remains.
    EXPECT_NO_THROW(f().LlenaCatEstado(u"O'X"_s, d, k, ds, id));
    EXPECT_EQ(d.items(), QStringList{QString()});

    f().LlenaCatRegimenFiscal(u"  "_s, d, k, ds, id);
    EXPECT_EQ(k.items(), (QStringList{QString(), u"601"_s, u"605"_s, u"616"_s}));
    f().LlenaCatRegimenFiscal(u"Física"_s, d, k, ds, id);
    EXPECT_EQ(k.items(), (QStringList{QString(), u"605"_s, u"616"_s}));

    // Only "05" exactly asks for the two-month periods.
    for (const QString &cve : {u"5"_s, u" 05"_s, u""_s}) {
        // The key is compared as it comes, without trimming or conversion to a number: 5 and 05
        // with a leading blank give the same codes as an empty text.
        f().LlenaCatMesesPeriodicidad(cve, d, k, ds, id);
        EXPECT_EQ(k.items(), (QStringList{QString(), u"01"_s, u"02"_s, u"12"_s})) << cve.toStdString();
    }
    // A blank postal code still filters.
    f().LlenaCatColonias(u" "_s, d, k, ds, id);
    // No colony is added beside the fixed 0, unlike the tax regimes above, where a blank text
    // lifts the filter.
    EXPECT_EQ(id.items(), QStringList{u"0"_s});
}

// --- Lists in step ------------------------------------------------------------

TEST_F(ListasDb, UnNuloRechazadoDejaLasListasAlParo) {
    exec(u"UPDATE vista_catcp_configautotransporte_empresa SET placavm = NULL WHERE cveconfigauto = 'T3S2'"_s);
    Lista d, k, ds, id, placa, anio;
    // Follows the parameter order of the filler, because fila() puts the compared row together in
    // this order.
    const std::vector<Lista *> todas{&d, &k, &ds, &id, &placa, &anio};
    EXPECT_THROW(f().LlenaCatConfigAutotransporte(d, k, ds, id, placa, anio), db::ConversionError);
    // The fixed entry and row C2 make 2. The T3S2 row fails on its NULL and must leave nothing
    // behind, even in lists whose fields were read before it; otherwise the indexes would no
    // longer match.
    for (Lista *l : todas) EXPECT_EQ(l->count(), 2);
    EXPECT_EQ(fila(todas, 1),
              (QStringList{u"C2 - Camión unitario"_s, u"C2"_s, u"Camión unitario"_s, u"2"_s, u"ABC123"_s, u"2020"_s}));

    // A NULL read as field text is an empty item at its index; the truck
    // stands alone in the list (the demo's own goes).
    exec(u"DELETE FROM \"camiones remolques cp\" WHERE tiporegistro = 'Camión'"_s);
    exec(
        u"INSERT INTO \"camiones remolques cp\" (idempresa, idsucursal, tiporegistro, numcamion, placa, anio, "
        "numpermiso, nomaseguradora, numpoliza, idcatcptipopermiso, idcatcpconfigauto) VALUES "
        "(1, 1, 'Camión', 7, 'PLA-7', 2019, 'P-1', 'Seguros', 'POL-1', 3, 4)"_s);
    std::vector<Lista> c(9);
    f().LlenaCamionesCP(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    EXPECT_EQ(c[0].itemIndex(), 1) << "a single truck is chosen";
    EXPECT_EQ(c[5].item(1), u"PLA-7"_s);
    EXPECT_EQ(c[6].item(1), u"2019"_s);
}

TEST_F(ListasDb, UnaSolaFilaSeEligeSolaYLaEmpresaCuenta) {
    Lista d, k, ds, id, banc;
    f().LlenaCatFormaPago(d, k, ds, id, banc);
    EXPECT_EQ(d.itemIndex(), 1);
    // Company 1 has payment form 03 and company 2 has 01, so the fill must follow the login
    // company at the time of the call.
    dbm().IDEmpresa = 2;
    f().LlenaCatFormaPago(d, k, ds, id, banc);
    EXPECT_EQ(k.items(), (QStringList{QString(), u"01"_s}));
    EXPECT_EQ(banc.items(), (QStringList{u"0"_s, u"0"_s}));
    // Company 3 has no payment forms: the fixed entry is left and stays chosen at index 0, as
    // there is no single row to move to.
    dbm().IDEmpresa = 3;
    f().LlenaCatFormaPago(d, k, ds, id, banc);
    EXPECT_EQ(d.items(), QStringList{QString()});
    EXPECT_EQ(d.itemIndex(), 0);
    // Without single-row choice the first entry stays chosen.
    f().LlenaCatRegimenFiscal(u"Moral"_s, d, k, ds, id);
    dbm().IDEmpresa = 1;
    f().LlenaCatTipoRelacion(d, k, ds, id);
    EXPECT_EQ(d.itemIndex(), 0);
}

TEST_F(ListasDb, ComboEnlazadoSinSenalDeCambio) {
    QComboBox combo;
    combo.addItems({u"viejo"_s, u"viejo2"_s});
    int cambios = 0;
    // Connected after the old items are in, because addItems on an empty combo moves the index to
    // 0 and would count as a change.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++cambios; });
    Lista d(&combo), k, ds, id, banc;
    f().LlenaCatFormaPago(d, k, ds, id, banc);
    // The chosen index does move, from 0 to 1, but without the signal. Otherwise a handler meant
    // for the user's own choice would run during the fill.
    EXPECT_EQ(cambios, 0);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), u"03 - Transferencia electrónica de fondos"_s);
    EXPECT_EQ(combo.currentIndex(), 1);
    // The window translates the choice by index.
    EXPECT_EQ(id.item(combo.currentIndex()), u"3"_s);
}

TEST_F(ListasDb, ProductosDeUnTerceroYTiposDeChequeSinTodos) {
    std::vector<Lista> p(10);
    // Client 999 has no products. These lists carry no fixed entry, so they come back empty and
    // the index is -1, not 0.
    f().LlenaProductos(u"Cliente"_s, u"Bienes"_s, 999, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    for (auto &l : p) EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(p[0].itemIndex(), -1);
    f().LlenaProductos(u"Proveedor"_s, u"Bienes"_s, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    EXPECT_EQ(p[0].count(), 0);

    Lista t;
    f().LlenaTiposCheque(t, false);
    EXPECT_EQ(t.items(), (QStringList{u"[Seleccione]"_s, u"Cheque"_s, u"Tarjeta de Débito"_s, u"Transferencia"_s}));
    // An empty record state is a state of its own.
    f().LlenaCamiones(t, {});
    EXPECT_EQ(t.items(), QStringList{u"[Seleccione]"_s});
    Lista id, num, nom;
    f().LlenaChoferes(id, num, nom, u"Baja"_s);
    EXPECT_EQ(nom.items(), QStringList{u"[Seleccione]"_s});
    EXPECT_EQ(id.itemIndex(), 0);
}

}  // namespace qv::test

namespace qv::test {

TEST_F(ListasDb, PeriodosPorPagarEnListasSinPrimeraEntrada) {
    // Puts a table in place of the view, with rows that differ in one condition or another. For
    // Semana, row 1 is listed; row 2 is out by type, row 4 by its year 2007, row 5 as paid and row
    // 6 for a balance of 0. Row 3, a Finiquito, is listed for Semana and for Quincena alike.
    replaceRelation(u"vista_nominas_datos_principales"_s,
                    u"CREATE TABLE vista_nominas_datos_principales (idnomina INTEGER, nomperiodo VARCHAR(60), "
                    "idempresa INTEGER, idsucursal INTEGER, ejercicio INTEGER, mes INTEGER, tiponomina VARCHAR(40), "
                    "numperiodo INTEGER, estadoregistro VARCHAR(30), saldoapagar BIGINT);"
                    "INSERT INTO vista_nominas_datos_principales VALUES "
                    "(1, 'Semana 1 2024', 1, 1, 2024, 1, 'Semana', 1, 'Pendiente de pago', 10000),"
                    "(2, 'Quincena 1 2024', 1, 1, 2024, 1, 'Quincena', 1, 'Pendiente de pago', 10000),"
                    "(3, 'Finiquito Ana', 1, 1, 2024, 2, 'Finiquito', 1, 'Pendiente de pago', 10000),"
                    "(4, 'Semana 1 2007', 1, 1, 2007, 1, 'Semana', 1, 'Pendiente de pago', 10000),"
                    "(5, 'Semana 2 2024', 1, 1, 2024, 1, 'Semana', 2, 'Pagada', 10000),"
                    "(6, 'Semana 3 2024', 1, 1, 2024, 1, 'Semana', 3, 'Pendiente de pago', 0);"_s);
    QStringList periodos, ids;
    Lista p(&periodos), id(&ids);
    f().LlenaNominasPorPagar(u"Semana"_s, p, id);
    EXPECT_EQ(periodos, (QStringList{u"Semana 1 2024"_s, u"Finiquito Ana"_s}));
    EXPECT_EQ(ids, (QStringList{u"1"_s, u"3"_s}));
    f().LlenaNominasPorPagar(u"Quincena"_s, p, id);
    // Row 2 takes the place of row 1, and the Finiquito of row 3 stays.
    EXPECT_EQ(ids, (QStringList{u"2"_s, u"3"_s}));

    replaceRelation(u"vista_polizas"_s,
                    u"CREATE TABLE vista_polizas (ejercicio INTEGER, mes INTEGER, numpoliza INTEGER, "
                    "idempresa INTEGER, idsucursal INTEGER, tipopoliza VARCHAR(30), saldoapagar BIGINT);"
                    "INSERT INTO vista_polizas VALUES (2023, 3, 2, 1, 1, '2% S/Nominas', 10000),"
                    "(2023, 3, 1, 1, 1, '2% S/Nominas', 10000), (2022, 12, 5, 1, 1, '2% S/Nominas', 10000),"
                    "(2023, 4, 1, 1, 1, '2% S/Nominas', 0), (2023, 5, 1, 1, 1, 'Diario', 10000);"_s);
    f().LlenaPeriodosPolizasPorPagar(u"2% S/Nominas"_s, p);
    // The two policies of March 2023 give two equal entries, as duplicates are kept. The month has
    // no leading zero, and the rows come sorted by year and month.
    EXPECT_EQ(periodos, (QStringList{u"2022 - 12"_s, u"2023 - 3"_s, u"2023 - 3"_s}));
    // A list box chooses nothing.
    QListWidget caja;
    caja.addItem(u"viejo"_s);
    Lista enCaja(&caja);
    f().LlenaPeriodosPolizasPorPagar(u"2% S/Nominas"_s, enCaja);
    // Has to stop the test on a mismatch, since item(0) of an empty box is a null pointer.
    ASSERT_EQ(caja.count(), 3);
    EXPECT_EQ(caja.item(0)->text(), u"2022 - 12"_s);
    EXPECT_EQ(enCaja.itemIndex(), -1);
}

TEST_F(ListasDb, CuentaEnDolaresMuestraSuSimbolo) {
    const int banco = cuentaBanco();
    exec(u"UPDATE \"bancos cuentas\" SET idmoneda = 2 WHERE idcuentacontable = :c"_s, {{"c", banco}});
    std::vector<Lista> l(9);
    f().LlenaCuentasBancariasComplPago(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], false);
    EXPECT_EQ(l[0].item(1), u"BANCO DEMOSTRACION (US$)  - 0123456789"_s);
    EXPECT_EQ(l[3].item(1), u"US$"_s);
    // Shown in the bank windows only when flagged.
    exec(u"UPDATE \"bancos cuentas\" SET filtrobancos = 0"_s);
    // The last argument, false in the call above, now limits the list to accounts flagged in
    // filtrobancos. With the flag at 0 throughout, the fixed entries remain.
    f().LlenaCuentasBancariasComplPago(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], true);
    EXPECT_EQ(l[0].items(), QStringList{u"[Seleccione]"_s});
    EXPECT_EQ(l[7].items(), QStringList{u"0"_s});
}

// A city of another company of the firm is never offered.
TEST_F(ListasDb, CiudadesSoloDeLaEmpresa) {
    exec(u"INSERT INTO ciudades (idempresa, idsucursal, numciudad, claveciudad, nomciudad) "
         "VALUES (2, 1, 9, 'TIJ', 'Tijuana')"_s);
    Lista id, clave, nombre;
    f().LlenaCiudades(id, clave, nombre);
    EXPECT_FALSE(clave.items().contains(u"TIJ"_s)) << clave.items().join(u'|').toStdString();
    // Guards against a list that lacks TIJ merely because it is empty.
    EXPECT_TRUE(clave.items().contains(u"GDL"_s)) << clave.items().join(u'|').toStdString();
    dbm().IDEmpresa = 2;
    f().LlenaCiudades(id, clave, nombre);
    EXPECT_EQ(clave.items(), (QStringList{u"[Seleccione]"_s, u"TIJ"_s, u"Agregar ciudad"_s}));
    dbm().IDEmpresa = 1;
}

TEST_F(ListasDb, CatalogosVaciosConSuEntradaDeAgregar) {
    exec(u"DELETE FROM \"tipos gasto nd\""_s);
    Lista id, nombre, clave;
    f().LlenaTiposGastoND(id, nombre);
    // The entry for adding has id 0, just like [Seleccione], so the id cannot tell them apart; the
    // index or the text has to.
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(nombre.items(), (QStringList{u"[Seleccione]"_s, u"Agregar"_s}));
    EXPECT_EQ(nombre.itemIndex(), 0);
    replaceRelation(u"vista_ciudades"_s,
                    u"CREATE TABLE vista_ciudades (idciudad INTEGER, idempresa INTEGER, claveciudad VARCHAR(10), "
                    "nomciudad VARCHAR(60));"_s);
    f().LlenaCiudades(id, clave, nombre);
    EXPECT_EQ(id.items(), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(clave.items(), (QStringList{u"[Seleccione]"_s, u"Agregar ciudad"_s}));
    // The text for adding a city stands in the key list. The name list gets an empty item at that
    // index, which keeps the three lists equally long.
    EXPECT_EQ(nombre.items(), (QStringList{u"[Seleccione]"_s, QString()}));
}

// The fillers whose rows the demo firm lacks, over rows of their own: every
// list in step, in the filler's order, each text as the window reads it.
TEST_F(ListasDb, LlenadoresSobreFilasQueLaDemoNoTiene) {
    // Client 1 has two active accounts, listed by numctabanco and not by id: 72 (number 1), then
    // 71 (number 2). Row 73 is inactive and row 74 belongs to client 2.
    exec(
        u"INSERT INTO \"clientes ctabanco\" (idclientectabanco, idcliente, numctabanco, rfcctabanco, nombancoext, "
        "nombancoord, cuentabanco, clabe, idbancosat, activo) VALUES "
        "(71, 1, 2, 'BNM840515VB1', '', 'BANAMEX', '0012345678', '002180001234567891', 2, 1), "
        "(72, 1, 1, 'BBA830831LJ2', 'CITIBANK NA', 'BBVA', '55', '', 12, 1), "
        "(73, 1, 3, '', '', 'CERRADA', '999', '', 0, 0), (74, 2, 1, '', '', 'OTRO CLIENTE', '1', '', 0, 1)"_s);
    exec(u"INSERT INTO tarjetas (idbancocuenta, numtarjeta) VALUES (77, 4152), (77, 1234), (78, 9999)"_s);
    replaceRelation(u"vista_titulos_tipos_operacion"_s,
                    u"CREATE TABLE vista_titulos_tipos_operacion (nomtituloop VARCHAR(60), nomtipooperacion "
                    "VARCHAR(60), numtipooperacion INTEGER);"
                    "INSERT INTO vista_titulos_tipos_operacion VALUES ('GASTOS', 'Renta', 2), ('GASTOS', 'Luz', 1), "
                    "('INGRESOS', 'Venta', 1);"_s);
    const struct {
        const char *nombre;
        int listas;
        std::function<void(Tfunc &, std::vector<Lista> &)> llena;
        std::vector<QStringList> esperadas;
    } Casos[] = {
        {"cuentas de un cliente",
         8,
         [](Tfunc &f, std::vector<Lista> &l) {
             // The display text ends in the last four digits of the account: 0012345678 gives
             // 5678, while 55 is shorter and appears whole. The third list keeps the full number.
             // For row 72 both bank names are filled, and the text uses BBVA, from nombancoord.
             f.LlenaCuentasBancoCliente(1, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]);
         },
         {{u"[Seleccione]"_s, u"BBVA - 55"_s, u"BANAMEX - 5678"_s},
          {u"0"_s, u"72"_s, u"71"_s},
          {QString(), u"55"_s, u"0012345678"_s},
          {QString(), u"BBA830831LJ2"_s, u"BNM840515VB1"_s},
          {QString(), u"BBVA"_s, u"BANAMEX"_s},
          {QString(), u"CITIBANK NA"_s, QString()},
          {QString(), QString(), u"002180001234567891"_s},
          {u"0"_s, u"12"_s, u"2"_s}}},
        {"tarjetas de una cuenta",
         1,
         [](Tfunc &f, std::vector<Lista> &l) { f.LlenaTarjetas(l[0], 77); },
         {{u"[Seleccione]"_s, u"1234"_s, u"4152"_s}}},
        {"tipos de operación de un título",
         1,
         [](Tfunc &f, std::vector<Lista> &l) { f.LlenaTiposOperacion(l[0], u"GASTOS"_s); },
         {{u"[Seleccione]"_s, u"Luz"_s, u"Renta"_s}}},
    };
    for (const auto &c : Casos) {
        SCOPED_TRACE(c.nombre);
        // Declared before the lists so that it outlives them, as the first list is bound to it.
        QComboBox combo;
        std::vector<Lista> l;
        l.emplace_back(&combo);
        for (int i = 1; i < c.listas; ++i) l.emplace_back();
        // Old content in every list, so a filler that does not clear one of them is caught.
        for (auto &x : l) x.assign({u"viejo"_s});
        c.llena(f(), l);
        // Must stop on a mismatch, because the next loop indexes esperadas by the position in l.
        ASSERT_EQ(l.size(), c.esperadas.size());
        for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].items(), c.esperadas[i]) << "list " << i;
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

}  // namespace qv::test

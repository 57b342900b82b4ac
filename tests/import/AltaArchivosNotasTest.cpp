// The import window's credit notes on the demo firm: consecutive rows of one
// note key and customer are one note, saved through the notes' save with a
// line, a register row and balanced movements per invoice it applies to; a
// refused note is listed with nothing of it written; a note already in the
// books is passed over.
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/support/RechazoPorPaso.h"

namespace {

// A row of the notes layout for the demo customer 2 (by its RFC).
QStringList nota(const char *serie, const char *numero, const char *fecha, const char *subtotal, const char *iva,
                 const char *total, const char *factura, const char *aplicado, const char *tipo = "CRÉDITO",
                 const char *estatus = "") {
    return {QString::fromUtf8(tipo),
            QStringLiteral("CLIENTE"),
            QString::fromUtf8(serie),
            QString::fromUtf8(numero),
            QStringLiteral("2"),
            QStringLiteral("MUNICIPIO"),
            QString(),
            QString::fromUtf8(estatus),
            QString::fromUtf8(fecha),
            QString::fromUtf8(subtotal),
            QString::fromUtf8(iva),
            QString::fromUtf8(total),
            QString(),
            QString(),
            QString::fromUtf8(factura),
            QStringLiteral("No"),
            QString::fromUtf8(aplicado),
            QString()};
}

class AltaArchivosNotas : public qv::test::AltaArchivosDocumentos {
protected:
    void anota(const QList<QStringList> &filas) { importa(filas, false, QStringLiteral("Notas")); }
    int idNota(const char *serie, int numero) {
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(idnota), 0) FROM notas WHERE serie = :s AND numnota = :n"),
                       {{"s", QString::fromUtf8(serie)}, {"n", numero}}));
    }
    qint64 escritos() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM notas) + (SELECT COUNT(*) FROM \"notas detalles\") + "
                           "(SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM contabilidad)"));
    }
    QString movimientos(int id) {
        return filas(QStringLiteral("SELECT c.tipomovimiento AS t, cc.numcuentacontable AS n, c.importe / 100 AS i "
                                    "FROM contabilidad c JOIN \"catalogo cuentas contables\" cc ON cc.idcuentacontable "
                                    "= c.idcuentacontable WHERE c.documentoref = 'Nota' AND c.iddocumentoref = %1 "
                                    "ORDER BY c.idcontabilidad")
                         .arg(id));
    }
};

// One note applied to two invoices: 580.00 of each, its lines worth half
// of each invoice's subtotal and IVA, a register row on each and its
// movements balanced under one number.  The workbook again writes nothing.
TEST_F(AltaArchivosNotas, NoteAppliedToTwoInvoices) {
    const int a = facturaCliente(401), b = facturaCliente(402);
    const QList<QStringList> libro{nota("A", "NC15", "20/05/2024", "1000", "160", "1160", "D401", "580"),
                                   nota("A", "NC15", "20/05/2024", "1000", "160", "1160", "D402", "580")};
    anota(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int id = idNota("ANC", 15);
    ASSERT_GT(id, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT idfactura AS f, subtotal / 100 AS s, iva / 100 AS i, totalpagar / 100 AS t "
                                   "FROM \"notas detalles\" WHERE idnota = %1 ORDER BY idfactura")
                        .arg(id)),
              QStringLiteral("%1:50000:8000:58000,%2:50000:8000:58000").arg(a).arg(b));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idnota = :n AND formapago = 'Nota' "
                                 "AND cantidadpagada = 5800000"),
                  {{"n", id}}),
              2);
    const QString m = movimientos(id);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documentoref = 'Nota' "
                                 "AND iddocumentoref = :n"),
                  {{"n", id}}),
              1)
        << m.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                 "END), 0) FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = :n"),
                  {{"n", id}}),
              0)
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Cargo:403.1:50000"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Cargo:113.1:8000"))) << m.toStdString();
    const qint64 antes = escritos();
    anota(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), antes);
}

// Notes of odd amounts applied to a 1,160.00 invoice (1,000.00 + 160.00
// IVA) and one of 1,000.00 to an 11,600.00 invoice (10,000.00 + 1,600.00):
// each line's IVA is the invoice's IVA × applied ÷ its total rounded once to
// cents and its subtotal the rest, so the line's operations agree and the
// note imports.  The quotient first (applied ÷ total to four decimals, then
// times the subtotal and the IVA) gave 1,000.00 of 11,600.00 a line of
// 862.00 + 137.92 = 999.92 and 2.00 of 1,160.00 one of 1.70 + 0.27 = 1.97,
// and refused them ("Las operaciones del detalle no concuerdan").
TEST_F(AltaArchivosNotas, OddAmountsSplitAsTheirInvoiceAndImport) {
    const int a = facturaCliente(451), b = facturaCliente(452);
    exec(QStringLiteral("UPDATE facturas SET subtotal = 100000000, iva = 16000000, totalpagar = 116000000, "
                        "saldoapagar = 116000000 WHERE idfactura = :f"),
         {{"f", b}});
    // Its entry ten times the fixture's: the customer charged 11,600.00, the
    // sale 10,000.00 and the IVA 1,600.00 credited.
    exec(QStringLiteral("UPDATE contabilidad SET importe = importe * 10 WHERE documento = 'Fac' AND iddocumento = :f"),
         {{"f", b}});
    struct Caso {
        const char *numero, *factura, *aplicado, *subtotal, *iva;
    };
    const Caso casos[] = {
        {"1", "D452", "1000.00", "862.07", "137.93"},  // 1,600 × 1,000 ÷ 11,600 = 137.931
        {"2", "D451", "333.33", "287.35", "45.98"},    // 160 × 333.33 ÷ 1,160 = 45.9766
        {"3", "D451", "7.77", "6.70", "1.07"},         // 1,243.2 ÷ 1,160 = 1.0717
        {"4", "D451", "2.00", "1.72", "0.28"},         // 320 ÷ 1,160 = 0.2759
        {"5", "D451", "0.07", "0.06", "0.01"},         // 11.2 ÷ 1,160 = 0.0097
        {"6", "D451", "0.01", "0.01", "0.00"},         // 1.6 ÷ 1,160 = 0.0014
    };
    QList<QStringList> libro;
    for (const Caso &k : casos)
        libro << nota("E", k.numero, "20/05/2024", k.subtotal, k.iva, k.aplicado, k.factura, k.aplicado);
    anota(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const auto centavos = [](const char *t) { return qv::Currency::fromString(QString::fromLatin1(t)).raw() / 100; };
    for (const Caso &k : casos) {
        const int id = idNota("E", QByteArray(k.numero).toInt());
        ASSERT_GT(id, 0) << k.aplicado;
        EXPECT_EQ(filas(QStringLiteral("SELECT idfactura AS f, subtotal / 100 AS s, iva / 100 AS i, totalpagar / 100 "
                                       "AS t FROM \"notas detalles\" WHERE idnota = %1")
                            .arg(id)),
                  QStringLiteral("%1:%2:%3:%4")
                      .arg(k.factura[3] == '2' ? b : a)
                      .arg(centavos(k.subtotal))
                      .arg(centavos(k.iva))
                      .arg(centavos(k.aplicado)))
            << k.aplicado;
        EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE "
                                     "-importe END), 0) FROM contabilidad WHERE documentoref = 'Nota' AND "
                                     "iddocumentoref = :n"),
                      {{"n", id}}),
                  0)
            << k.aplicado << ": " << movimientos(id).toStdString();
    }
    // 1,160.00 less the 343.18 the five notes applied; 11,600.00 less 1,000.00.
    const auto saldo = [&](int f) {
        return uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", f}});
    };
    EXPECT_EQ(saldo(a), centavos("816.82") * 100);
    EXPECT_EQ(saldo(b), centavos("10600.00") * 100);
}

// Bad notes are listed with their reason and leave nothing; the good one
// after them is saved; a charge note ends the run.
TEST_F(AltaArchivosNotas, BadNotesListedWithNothingOfThemWritten) {
    facturaCliente(501);
    const qint64 antes = escritos();
    anota({nota("B", "1", "20/05/2024", "1000", "160", "1160", "D501", "1160O"),
           nota("B", "2", "20/05/2024", "1000", "160", "1160", "D501", "2000"),
           nota("B", "3", "20/05/2024", "1000", "160", "1160", "D999", "1160"),
           nota("B", "4", "20/05/2024", "100", "16", "116", "D501", "100"),
           nota("B", "NC", "20/05/2024", "100", "16", "116", "D501", "116"),
           nota("B", "6", "20/05/2024", "100", "16", "116", "D501", "116", "CARGO")});
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 6) << e.join(u'\n').toStdString();
    const char *motivos[] = {"no es un valor numérico válido",      "mayor al saldo de la factura",
                             "No se encontró la factura",           "no es el total de la nota",
                             "No se localizó en número de la nota", "No está especificada la cuenta de cargo"};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(e[i].contains(QString::fromUtf8(motivos[i]))) << e[i].toStdString();
    EXPECT_EQ(escritos(), antes);
}

// A cancelled note is its header alone.
TEST_F(AltaArchivosNotas, CancelledNoteIsItsHeaderAlone) {
    facturaCliente(601);
    const qint64 movimientos = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    anota({nota("C", "7", "20/05/2024", "1000", "160", "1160", "D601", "1160", "CRÉDITO", "Cancelada")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int id = idNota("C", 7);
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadonota FROM notas WHERE idnota = :n"), {{"n", id}}),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas detalles\" WHERE idnota = :n"), {{"n", id}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientos);
}

// The database refusing any write of the note leaves nothing of it.
TEST_F(AltaArchivosNotas, AFailureAtEachWriteLeavesNothingOfTheNote) {
    facturaCliente(701);
    facturaCliente(702);
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            abreCon(QStringLiteral("Notas"), {nota("D", "9", "20/05/2024", "1000", "160", "1160", "D701", "580"),
                                              nota("D", "9", "20/05/2024", "1000", "160", "1160", "D702", "580")});
        },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 5);
    EXPECT_GT(idNota("D", 9), 0);
}

// The IVA movement lands on the subaccount of "IVA RECUPERADO" named after
// the whole part of the year's IVA rate, never its rounding: 15.5 % and
// 15.9999 % are "15", 16 % is "16".  The amount in words is the one of the
// note's currency, as the notes window writes it: 1,160.00 in pesos is "MIL
// CIENTO SESENTA PESOS 00/100 M.N.".
TEST_F(AltaArchivosNotas, IVASubaccountIsTheRateWholePartAndWordsTheNoteCurrency) {
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    ASSERT_GT(mayor, 0);
    // A subaccount "15" beside the demo's "16" (113.1).
    exec(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                        "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                        "idantecesor, idctamayor, idctatitulo) SELECT idempresa, idsucursal, 2, 9, 9, "
                        "numcuentacontable || '.9', 'IVA 15', '15', naturaleza, tipocuenta, idcuentacontable, "
                        "idcuentacontable, idctatitulo FROM \"catalogo cuentas contables\" WHERE idcuentacontable = "
                        ":m"),
         {{"m", mayor}});
    struct Caso {
        qint64 porcentaje;  // ten-thousandths of a point
        const char *numero, *cuenta;
    };
    const Caso casos[] = {{155000, "21", "113.9"}, {159999, "22", "113.9"}, {160000, "23", "113.1"}};
    int folio = 800;
    for (const Caso &k : casos) {
        exec(QStringLiteral("UPDATE \"porcentajes anuales\" SET porcentaje = :p WHERE tipoporcentaje = 'IVA'"),
             {{"p", k.porcentaje}});
        facturaCliente(++folio);
        const QByteArray factura = "D" + QByteArray::number(folio);
        anota({nota("R", k.numero, "20/05/2024", "1000", "160", "1160", factura.constData(), "1160")});
        EXPECT_TRUE(errores().isEmpty()) << k.numero << ": " << errores().join(u'\n').toStdString();
        const int id = idNota("R", QByteArray(k.numero).toInt());
        ASSERT_GT(id, 0) << k.numero;
        EXPECT_TRUE(movimientos(id).contains(QStringLiteral("Cargo:%1:16000").arg(QString::fromLatin1(k.cuenta))))
            << k.numero << ": " << movimientos(id).toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT totalpagarletra FROM notas WHERE idnota = :n"), {{"n", id}}),
                  QStringLiteral("MIL CIENTO SESENTA PESOS 00/100 M.N."))
            << k.numero;
    }
}

}  // namespace

#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::db {
class Connection;
}

// What the file reconciliation compares, without a window: the four kinds
// of outside workbook (sales invoices, sales credit notes, purchases,
// purchase credit notes) with their heading rows and difference columns,
// the check of a workbook's heading row, the reading of its rows, the
// documents of the books read with one query each, and both comparisons
// (rows of the workbook missing from the books or with another amount;
// documents of the books the workbook does not hold) through hash lookups.
class ConciliacionArchivos {
public:
    enum class Tipo { Facturacion, NotasVentas, Compras, NotasCompras };

    // One row of the workbook (or one document of the books) as both sides
    // compare it; the fields a kind has no column for stay empty.
    struct Documento {
        int renglon = 0;  // the workbook's row (1 = the first below the headings)
        QDate fecha = QDate(1900, 1, 1);
        // The credit note's own date: the workbook's "FECHA N.C." when it is
        // a date (never refused), the note's date in the books.
        QDate fechaNota;
        QString folio, nota, sucursal, proveedor, rfc;
        qv::Currency importe;
        bool cancelado = false;  // books only
    };

    // The books' side of "Dif. Borrar": the period, currency and branch.
    struct Filtro {
        int idEmpresa = 0;
        int idSucursal = 0;
        int idMoneda = 0;
        QString nomSucursal;  // blank: every branch of purchase
        bool porPeriodo = true;
        int ejercicio = 0, mesInicial = 1, mesFinal = 12;
        QDate fechaCorte;
    };

    // A row of a difference grid: its cells from grid column 1 on.
    using Fila = QStringList;

    // "FACTURACION", "NOTAS DE CRÉDITO (VENTAS)", "COMPRAS", "NOTAS DE
    // CRÉDITO (COMPRAS)".
    static const QStringList &Tipos();
    static bool TipoDeTexto(const QString &texto, Tipo &tipo);
    // "Cliente" or "Proveedor".
    static QString TipoParte(Tipo t);
    static bool EsFactura(Tipo t) { return t == Tipo::Facturacion || t == Tipo::Compras; }
    // The headings of the file grid before a workbook is loaded, and of the
    // two difference grids (from grid column 1).
    static QStringList EncabezadosArchivo(Tipo t);
    static QStringList EncabezadosDiferencias(Tipo t);
    // The difference grids' amount columns (grid columns).
    static QList<int> ColumnasImporte(Tipo t);

    // The workbook's heading row (its first row, column A first) against the
    // kind's layout: every wrong column's message gathered into `mensaje`;
    // false when one is wrong.  A workbook with no row below the headings
    // (or none at all) fails with " No está cargado el archivo. " first.
    static bool ValidaEncabezados(Tipo t, const QList<QStringList> &hoja, QString &mensaje);
    // The rows below the headings, up to the first all-blank one, read as
    // the kind's layout says; a date or amount that is none is refused with
    // the row and the text in `error`, and nothing is given.
    static bool LeeRenglones(Tipo t, const QList<QStringList> &hoja, QList<Documento> &renglones, QString &error);

    // The documents of the kind of the company and branch, any period: the
    // books "Dif. Cargar" looks the workbook's rows up in.  One query.
    static QList<Documento> DocumentosParaBuscar(qv::db::Connection &cnn, Tipo t, int idEmpresa, int idSucursal);
    // The documents of the kind in the filter's period, currency and branch
    // of purchase, in the order they are listed.  One query.
    static QList<Documento> DocumentosDelPeriodo(qv::db::Connection &cnn, Tipo t, const Filtro &f);

    // The rows of "Dif. Cargar al Sistema": each workbook row whose document
    // the books do not hold, or hold with another amount (a cancelled one
    // counting 0); a sales invoice found shows the difference.
    static QList<Fila> DiferenciasCargar(Tipo t, const QList<Documento> &renglones, const QList<Documento> &libros);
    // The rows of "Dif. Borrar del Sistema": each document of the books
    // that no workbook row names.
    static QList<Fila> DiferenciasBorrar(Tipo t, const QList<Documento> &renglones, const QList<Documento> &libros);

    // A workbook cell read as a date ("dd/mm/yyyy", with or without a time,
    // "yyyy-mm-dd" or a spreadsheet's day number); blank is 01/01/1900.
    static bool FechaDeCelda(const QString &texto, QDate &fecha);
    // A workbook cell read as an amount ("$" and "," ignored, "(5)" is
    // -5); blank is 0.
    static bool ImporteDeCelda(const QString &texto, qv::Currency &importe);
};

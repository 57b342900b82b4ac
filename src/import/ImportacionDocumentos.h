#pragma once

#include "import/ImportacionArchivos.h"

#include <QDate>
#include <QHash>
#include <functional>

namespace qv::importacion {

// The documents of a firm's workbooks that carry their journal movements:
// sales invoices issued elsewhere, supplier invoices, the cheques that pay
// them, the deposit vouchers of customer collections and the credit notes
// applied to invoices.  Each runs over the file
// grid of the run it is given, in its transaction and with its savepoint per
// document, through the save the window of that document uses (the import
// writes no document of its own): a refused row leaves nothing of its
// document and lands in the error grid with its reason; a document already
// in the books is passed over, so a second run of the same workbook writes
// nothing new.  The lookups of a run (suppliers, accounts, the month's
// entry) are made once per distinct value.
class ImportacionDocumentos {
public:
    explicit ImportacionDocumentos(Importacion &corrida);

    static bool TieneRutina(const QString &tipo);
    FinImportacion Ejecuta(const QString &tipo);

    // The invoice code split as the purchase workbooks write it: the series
    // is everything up to and including its last letter A-Z, without blanks,
    // the number text what follows ("FA 1234": "FA" and "1234").
    static void SeparaClave(const QString &clave, QString &serie, QString &numero);
    // A date cell of the document workbooks, "dd/mm/yyyy" (with "Utilizar
    // Fecha Americana", "mm/dd/yyyy"); what follows the first blank (a time)
    // is left out.  Blank is `hoy`; an invalid date gives a null date.
    static QDate Fecha(const QString &texto, bool americana, const QDate &hoy);
    // A date as the error grids list it, "dd/MM/yyyy".
    static QString TextoFecha(const QDate &fecha);

private:
    using Paso = Importacion::Paso;

    // A document of several rows is written at its last one: false while a
    // later row (blank rows passed over) has the same key; otherwise true,
    // with `primera` the first row of the run of that key, and the record's
    // level open (the routines that use it run corre() with
    // `nivelAlEscribir`, so a document takes one savepoint, not one a row).
    // Without `abre` no level is opened (a document only checked, to be
    // written with others).
    bool UltimaFila(int fila, const std::function<QString(int)> &llave, int &primera, bool abre = true) const;
    // A supplier of goods by its number, else its RFC, else its name (the
    // first that is given); 0 when none, `cuenta` its ledger account.
    int ProveedorBienes(int numero, const QString &rfc, const QString &nombre, int idMoneda, int &cuenta) const;
    // Whether a month is open, asked once per month for the run: the
    // refusal's text, or a null text when it is open.
    QString PeriodoCerrado(int ejercicio, int mes);
    // The customer's RFC register row, read once per customer for the run.
    int RFCCliente(int idCliente);

    FinImportacion Compras();
    FinImportacion Cheques();
    FinImportacion Depositos();
    FinImportacion Notas();
    FinImportacion Ventas();
    FinImportacion VentasQuilmer();
    // "Ventas Modificar Cliente" (false) or "Cancelar facturas" (true).
    FinImportacion CambiosVentas(bool cancela);

    Importacion &i_;
    QHash<QPair<int, int>, QString> periodos_;
    QHash<int, int> rfcsCliente_;
};

}  // namespace qv::importacion

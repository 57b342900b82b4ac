#pragma once

// The expense grid both petty-cash captures share (the driver settlement and
// the petty cash charged to sundry debtors): one receipt per row, its editors
// (lists for the expense, IVA, rate, person type and RFC), the line worked out
// by CalculaRecibo as a cell is typed, Enter moving on to the next cell the
// line needs, which cells can be typed, and the checks before a new row is
// added.  The window keeps its own totals and dialogs and is told through the
// callbacks below.

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/cajachica/ReciboCaja.h"
#include "platform/money/Currency.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class QLabel;
class QWidget;
namespace qv::ui {
class Grid;
}

namespace qv::cajachica {

class RejillaGastos : public QObject {
public:
    // columnas: up to the stored line's id in the settlement, up to the IEPS
    // rate in the petty cash.
    RejillaGastos(QWidget *ventana, qv::ui::Grid *grid, QLabel *txtRFC, int columnas);

    // The window's totals, worked out again after every edit.
    std::function<void()> Totales;
    // "[Alta RFC...]" chosen on a row: the window opens the RFC dialog.
    std::function<void(int fila)> AltaRFC;
    // Nothing can be typed (a stored petty cash shown).
    std::function<bool()> SoloLectura;
    // The account type chosen ("Tipo cuentas a seleccionar").
    std::function<QString()> TipoCuentas;
    // The IVA subaccount a line takes instead of the one of "IVA RECUPERADO"
    // for its rate (0: none; the petty cash when IVA goes to the expense).
    std::function<int()> CuentaIVAGasto;

    Currency PorcentajeIVAAnual;
    int IDIVARecuperado = 0;

    // Columns, headers, widths and one empty row.
    void Prepara(const QString &tituloTasaIEPS, int anchoTotal);
    // The expenses offered: the subaccounts of the account type's major account.
    void LlenaGastos(int idCtaMayor);
    void LlenaPorcentajes();
    void LlenaRFCs();
    // Only the header row and one empty row left.
    void Vacia();
    void FilaVacia();
    // The stored lines of a document, one row each after the header row, in
    // the order they were stored; lines on `sinCuenta` (when above 0) left
    // out.  The settlement's grid also takes each line's document and line
    // ids and paints the row as stored.
    void MuestraGuardados(int idCajaChica, int sinCuenta = 0);

    void CeldaEditada(int fila, int col);
    void CalcularRenglon(int fila);
    void MuestraRFC(int fila);
    // Opens the RFC dialog for the row (through AltaRFC).
    void PideRFC(int fila);
    // The RFC registered in the dialog, written into the row it was asked for.
    void RecibeRFC(const RFCDevuelto &rfc);
    // Ticked rows removed (one empty row stays).
    void QuitaMarcadas();
    // The account type "GASTOS NO DEDUCIBLES" chosen once some expense is
    // typed: the current row, still without total, becomes the type's
    // "Gastos No Deducibles" line, without IVA, rate or RFC (the expense
    // emptied too when the type has no such subaccount).
    void LineaNoDeducible(int idCtaMayor);

    // Which cell may be typed.
    bool PuedeEditar(int fila, int col) const;
    // Where Enter goes from a cell (-1: the next row); it may write the IVA
    // rate as it goes on, as the line needs it.
    int Siguiente(int fila, int col);
    // Enter on the current cell: the next cell, or a new row after the last
    // one once its checks pass.
    void Avanza();
    // The checks of the last row before another is added; empty when it may.
    QString RevisaFilaNueva(int fila);

    ReciboCaja ReciboDeFila(int fila) const;
    Currency Total() const;
    QStringList Gastos() const { return gastos_; }
    QStringList Porcentajes() const { return porcentajes_; }
    QStringList RFCs(const QString &tipoPersona) const;
    QString NomFijo(const QString &gasto) const { return gastoPorNombre_.value(gasto).nomFijo; }
    int CuentaIVA(const QString &porcentaje) const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Gasto {
        int id = 0;
        QString nomFijo;
    };
    struct RFC {
        int id = 0;
        QString rfc, tipoPersona, nombre;
    };
    QWidget *ventana_;
    qv::ui::Grid *g_;
    QLabel *txtRFC_;
    int columnas_;
    QHash<QString, Gasto> gastoPorNombre_;
    QStringList gastos_, porcentajes_;
    QVector<RFC> rfcs_;
    bool escribiendo_ = false;
    int filaRFC_ = -1;
    bool esNoDeducible(int fila) const;
    bool tieneIEPS(int fila) const;
    void totales();
};

// Boolean cells: "-1" and "0" as written, "True"/"1" as stored lines show them.
QString Bandera(bool b);
bool EsBandera(const QString &texto);
QString PorcentajeTexto(qv::Currency c);

}  // namespace qv::cajachica

#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

// How one payment of a financed fixed asset splits.  Advances, capital and
// IVA reduce the debt with the creditor; interest, commissions, late
// interest and others are expenses.
struct DesgloseFinActivo {
    qv::Currency valorActivo, capitalFin, anticipos, capital, intereses, comisiones, moras, iva, otros;

    // What the payment applies to the creditor's invoice.
    qv::Currency aplicado() const { return anticipos + capital + iva; }
    // What is left to finance after it.
    qv::Currency saldo() const { return capitalFin - aplicado(); }
    // Every charge of the bank.
    qv::Currency total() const { return aplicado() + intereses + comisiones + moras + otros; }
    qv::Currency gastos() const { return total() - aplicado(); }
};

// One line of the bank's charges (the grid "CARGOS DEL MES ").
struct LineaFinActivo {
    QDate fecha;  // invalid or 01/01/1900 when none was typed
    QString descripcion;
    qv::Currency cargo, abono;
    bool conImporte() const { return cargo > qv::Currency() || abono > qv::Currency(); }
};

// The concepts of the bank lines, as the drop-down lists them.
namespace ConceptosFinActivo {
inline const QString Anticipos = QStringLiteral("Anticipos");
inline const QString Capital = QStringLiteral("Capital");
inline const QString Intereses = QStringLiteral("Intereses");
inline const QString Comisiones = QStringLiteral("Comisiones");
inline const QString Moras = QStringLiteral("Moras");
inline const QString IVA = QStringLiteral("IVA");
inline const QString Otros = QStringLiteral("Otros");
inline const QString Global = QStringLiteral("Cargo Global sin Desglose");
QStringList Todos();
}  // namespace ConceptosFinActivo

// One row of the entry preview: a title row carries only its name.
struct FilaVistaFinActivo {
    QString nombre;
    qv::Currency cargo, abono;
    bool titulo = false;
    bool totales = false;
    bool operator==(const FilaVistaFinActivo &o) const {
        return nombre == o.nombre && cargo == o.cargo && abono == o.abono && titulo == o.titulo && totales == o.totales;
    }
};

// The arithmetic of the window, without widgets.
class CalculoFinActivo {
public:
    // The CARGOS of the lines summed by concept (trimmed, any case).
    struct Sumas {
        qv::Currency anticipos, capital, intereses, comisiones, moras, iva, otros, global;
    };
    static Sumas SumaConceptos(const QVector<LineaFinActivo> &lineas);
    static qv::Currency TotalCargos(const QVector<LineaFinActivo> &lineas);
    // The breakdown takes the lines' sums, concept by concept, unless the
    // bank charged a global amount without breakdown: then the typed
    // breakdown stays.  True when a field changed.
    static bool Aplica(const Sumas &s, DesgloseFinActivo &d);
    // The entry preview: the creditor, the expense accounts, the IVA moved
    // from pending to settled and the bank, closed by the totals row.
    // Empty when the payment charges nothing.
    static QVector<FilaVistaFinActivo> Vista(const DesgloseFinActivo &d, const QString &acreedor, const QString &banco);
};

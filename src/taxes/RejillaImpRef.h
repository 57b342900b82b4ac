#pragma once

#include "platform/money/Currency.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class ModeloRejilla;

namespace qv::taxes {

// One tax of a month as the referenced-payment grids capture it: what is
// registered as its tax row and what the month pays of it.
struct BloqueMesRef {
    int idTipoImpuesto = 0;
    QString tipoImpuesto;  // the tax type's name (its payment reference)
    qv::Currency impuesto, actualizacion, recargos, subsidio, compensacion, cantidad, ivaAFavor, pagoAnt;
    qv::Currency aPagar;  // what the month pays of it
    QDate fechaPagoAnt = QDate(1900, 1, 1);
    QDate fecha = QDate(1900, 1, 1);  // the tax's own payment date (normal declarations)
    bool enCeros = false;             // its tax typed as "0" and nothing to pay
    bool capturado = false;           // something to register
    int idImpuesto = 0;               // the registered row (0 for a new one)
    int filaId = 0;                   // the grid row keeping that id
    QString mensaje;                  // the refusal of its tax row
};

// One month column read from a grid: the declaration, the bank payment and
// its taxes.
struct MesImpRef {
    int ejercicio = 0, mes = 0, columna = 0;
    QString nomMes;
    bool complementaria = false;
    int idCheque = 0;
    bool sinCheque = true;  // its "IDCheque" cell blank (never saved)
    bool modificado = false, registrado = false;
    QString tipoDeclaracion;
    int idBancoCuenta = 0;
    QDate fechaPago = QDate(1900, 1, 1);
    QString tipoPago;
    int numero = 0;
    QString lineaCaptura;
    qv::Currency importe;
    QString importeTexto;  // row 9 as typed ("0" marks a declaration in zeros)
    QDate fechaPresentacion = QDate(1900, 1, 1);
    QString numOperacion;
    QVector<BloqueMesRef> bloques;
};

// The layout of the two capture grids of the referenced tax payments (months
// as columns 1-12, "ACUMULADO" in 13, tax lines as rows, the ids kept in
// hidden rows) and what typing recomputes in them.  Widget-free: it works on
// the grid's model, so the window and the tests share it.
class RejillaImpRef {
public:
    static constexpr int kColAcumulado = 13, kColIDTipo = 14, kColTipo = 15, kColumnas = 16;
    static constexpr int kBanco = 4, kFechaPago = 5, kAplicarA = 6, kNumero = 7, kLineaCaptura = 8, kImporte = 9,
                         kSaldo = 10, kFechaPresentacion = 11, kNumOperacion = 12;

    // One tax block: its rows in this grid (-1 where it has no such line).
    struct Bloque {
        const char *titulo;
        const char *tipo;  // the tax type's name
        const char *mensaje;
        int encabezado, impuesto, actualizacion, recargos, subsidio, compensacion, cantidad, fecha, pagoAnt, aPagar,
            ivaFavor, saldoFavor, id;
    };

    explicit RejillaImpRef(bool complementaria) : complementaria_(complementaria) {}
    bool complementaria() const { return complementaria_; }

    int filas() const { return complementaria_ ? 79 : 71; }
    int filaIDCheque() const { return complementaria_ ? 77 : 68; }
    int filaModificar() const { return complementaria_ ? 78 : 69; }
    // -1 in the complementary grid.
    int filaRegistrado() const { return complementaria_ ? -1 : 70; }
    int primeraOculta() const { return complementaria_ ? 71 : 61; }
    const QVector<Bloque> &bloques() const;
    QString tituloGrid() const;

    // Writes labels, month names, block headers (with the type ids of
    // `idTipo`) into an empty model of filas() rows.
    void construye(ModeloRejilla &m, const QString &empresa, const std::function<int(const QString &)> &idTipo) const;
    bool esEncabezado(int fila) const;
    bool esEspacio(int fila) const;
    bool esFecha(int fila) const;
    bool esImporte(int fila) const;  // the rows summed into "ACUMULADO"
    bool esDecimal(int fila) const;  // the rows whose editor takes amounts
    bool esEditable(int fila) const;
    // Empties one month (1-13) from row 4 down: as "Limpiar pantalla" does
    // (hidden ids and marks, the "Modificar" mark kept in the normal grid)
    // or, `todo`, every hidden row too.
    void limpiaMes(ModeloRejilla &m, int col, bool todo = false) const;
    // Paints a month from row 4 to `hasta`, sparing spacer and header rows
    // when `saltaEncabezados`.
    void pinta(ModeloRejilla &m, int col, int hasta, const QColor &color, bool saltaEncabezados = true) const;

    // Column 13 of one row, and of every amount row.
    void acumulado(ModeloRejilla &m, int fila) const;
    void acumulados(ModeloRejilla &m) const;
    // What ending an edit recomputes: each block's amount and the month's
    // "SALDO POR APLICAR", for every month.
    void recalcula(ModeloRejilla &m) const;

    // The month of column `col` as the save reads it.
    MesImpRef mes(const ModeloRejilla &m, int col, int ejercicio,
                  const std::function<int(const QString &)> &idBancoPorNombre) const;
    // The sum of the block amounts the month pays (the saldo check).
    static qv::Currency sumaBloques(const MesImpRef &mes);

    static QColor azul() { return QColor(216, 228, 248); }
    static QColor salmon() { return QColor(235, 175, 158); }
    static QColor amarillo() { return QColor(Qt::yellow); }
    // The amount a cell shows ("" and "-" as 0); `ok` false for a text that
    // is no number.
    static qv::Currency importe(const QString &texto, bool *ok = nullptr);
    static QString formato(qv::Currency c);
    static QDate fecha(const QString &texto);

private:
    bool complementaria_;
};

}  // namespace qv::taxes

#pragma once

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaCtasInfoEmp;
}

// "ALTA DE CTAS DE INFONAVIT DE EMPLEADOS": gives each employee who repays an
// Infonavit credit through the wages a subaccount of "CREDITOS INFONAVIT
// EMPLEADOS", both in the company chart and in the nómina database's chart,
// where it is linked to the employee and to the credit's wage concepts.  The
// user picks an unbound subaccount or types the name of a new one per
// employee, then saves line by line.
class TfrmAltaCtasInfoEmp : public QWidget {
public:
    explicit TfrmAltaCtasInfoEmp(QWidget *parent = nullptr);
    ~TfrmAltaCtasInfoEmp() override;

    std::unique_ptr<Ui::TfrmAltaCtasInfoEmp> ui;

    // The caller key: "Póliza nominas" from the nómina journal entry, empty
    // from the menu.
    QString Origen;
    // What the nómina journal entry does when this window closes (show
    // itself again and check the employees once more); it sets it with Origen.
    std::function<void()> AlCerrar;

    static const QString CtaMayorFijo;    // "CREDITOS INFONAVIT EMPLEADOS"
    static constexpr int ConceptoCredito = 177;

    // Grid columns.
    enum Col { ColLinea, ColEmpleado, ColOrden, ColNombre, ColCuenta, ColIDEmpleado, ColIDCuenta, ColPaterno,
               ColMaterno, ColNombres, NumCols };

    int IDCtaMayor = 0;     // in the company chart
    int IDCtaMayorNom = 0;  // in the nómina chart
    QString OrdenNombre;    // "PMN" or "NPM"; empty orders like "PMN"

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnActualizarClick();
    void btnGuardarClick();
    // The editors of the grid: a name order chosen on a line, a subaccount
    // chosen (or a name typed) on a line.
    void OrdenElegido(int fila, const QString &orden);
    void CuentaElegida(int fila, const QString &nombre);
    // The fixed names of the major account's subaccounts not bound to an
    // employee, after one blank entry.
    QStringList CuentasLibres() const;

    static QString NombreCompleto(const QString &orden, const QString &paterno, const QString &materno,
                                  const QString &nombre);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool guardaLinea(int fila, bool &agregada);
    QSet<int> guardadas_;  // employees whose line was saved since the last load
};

extern TfrmAltaCtasInfoEmp *frmAltaCtasInfoEmp;

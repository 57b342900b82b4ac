#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
namespace Ui {
class TfrmMenuPublico;
}

// The main menu: the hub from which every module window is opened.
//
// Creating it loads the current company's settings into the login state (the
// company row, document kinds and CFDI versions of its active series, the
// user's allowed series, the nómina and Access links).  Every show chooses
// the items of the current profile (operative, accountant, director); the
// pop-up menu switches profile, asking the accountant's module key when there
// is one.  Closing it goes back to the company-entry window that opened it,
// or ends the program when it was opened by the login.
class TfrmMenuPublico : public QMainWindow {
public:
    explicit TfrmMenuPublico(QWidget *parent = nullptr);
    ~TfrmMenuPublico() override;

    // Who opened the menu: "Login", "EntradaEmpresas" or "EntradaDirecta".
    QString Origen;
    // An administrator who came through company entry: every profile offered.
    bool EntradaAdmon = false;
    // "", "Operativo", "Contador" or "Director".
    QString Perfil;
    QStringList VersionesFacturaCFD;
    QStringList VersionesComplementoPago;
    QStringList VersionesNotaCFD;

    std::unique_ptr<Ui::TfrmMenuPublico> ui;
    QMenu *popMenu = nullptr;
    // The two menu trees: "Menú Anterior" (the first, shown at creation) and
    // "Menú Nuevo".  One of them is the window's menu at a time.
    QMenuBar *mnuPublico = nullptr;
    QMenuBar *mnuPublico2 = nullptr;
    QMenuBar *MenuActual() const;

    // What an item hands the window registry: the window class, the title
    // after the company name (null: the window captions itself), the mode
    // fields, and the heading label text (and left), a list whose first
    // entry is chosen, or a title closed with the window's supplier type.
    struct Apertura {
        QString clase;
        QString titulo;
        QVariantMap modos;
        QString encabezado;
        int izquierda = -1;
        QString lista;
        bool tituloProveedor = false;
    };
    // Tooltip of an item whose window this version does not have.
    static const QString NoDisponible;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnSalirClick();
    void mnuOperativoClick();
    void mnuContadorClick();
    void mnuDirectorClick();
    // Tree switch of the pop-up menu.
    void mnuNuevoClick();
    void mnuAnteriorClick();
    // The click of a menu item by name: opens its window (choosing one where
    // the item chooses), runs its own action, or does nothing.
    void ItemClick(const QString &item);
    void mniTraspasoCatalogoBaseClick();
    // Items are live when every window they may open is registered.
    void ActivaItems();
    // The window classes an item may open (empty: none).
    static QStringList ClasesDelItem(const QString &item);
    // The size the menu opens at: wide enough for every top menu of its bar
    // to show (none behind the bar's "»"), never beyond the screen.
    static QSize TamanoParaMenus(const QSize &actual, int anchoBarra, const QSize &pantalla);

    // The reset of item visibility and the three menu sets.
    void OcultaMenus();
    void MenuOperativo();
    void MenuContador();
    void MenuDirector();

    // An item of the menus by object name: the action of a plain item or the
    // menu action of a submenu; nullptr when there is none.
    QAction *Item(const QString &nombre) const;
    // Whether the item would show: it and every menu above it are visible.
    bool ItemVisible(const QString &nombre) const;
    // The pop-up menu is offered (attached) right now.
    bool PopMenuActivo() const { return popActivo_; }

    // The operating system's logon name (empty when it cannot be read);
    // tests replace it.
    static std::function<QString()> LeeUsuarioSistema;
    // The user names for which "Eliminar CFDI" is offered: the setting
    // USUARIOS_ELIMINAR_CFDI (names separated by commas).
    static QStringList UsuariosEliminarCFDI();
    // What the program tells the user once the menu of a firm shows (the
    // documents still waiting for their stamp…): each answers its text, empty
    // when there is nothing to tell.  Window libraries add theirs.
    static std::vector<std::function<QString()>> &AvisosAlEntrar();
    // The texts of AvisosAlEntrar that are not empty, and showing them.
    static QStringList TextosAlEntrar();
    static void Avisa();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void on(const char *nombre, bool visible = true);
    void off(const char *nombre) { on(nombre, false); }
    bool clave(std::initializer_list<const char *> claves) const;
    bool tiene(bool bandera) const { return recorriendo_ || bandera; }
    bool version(const QStringList &versiones, const char *v) const;
    void ajustaLogos(bool contador);
    void ConstruyeArboles();
    void AbreVentana(const Apertura &a);
    bool verificaVendedor();

    bool popActivo_ = false;
    bool avisado_ = false;  // AvisosAlEntrar shown for this menu
    // The accountant who is an operative user too opens with both trees, and
    // keeps them each time the menu shows again, until a tree is chosen.
    bool ambosArboles_ = false;
    // While the sets are walked to learn which items they switch on: every
    // condition holds and nothing changes on screen.
    bool recorriendo_ = false;
    std::set<QString> recorridos_;
};

extern TfrmMenuPublico *frmMenuPublico;

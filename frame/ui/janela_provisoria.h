// The main window until the real one is built: shows where the program is
// connected and that the screens are not there yet.
#pragma once

#include <QMainWindow>

namespace zorv {

class TDmConexaoSql;

class JanelaPrincipalProvisoria : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipalProvisoria(TDmConexaoSql& dm, QWidget* parent = nullptr);
};

}  // namespace zorv

// The eSocial manager's printed list ("&Relatório"): the template
// "fo_esocial_retorno.fr3" on the report host with the company, the choice
// of rows and a period of ten years back to one year ahead.
#pragma once

#include <QDate>
#include <QString>

namespace zorv {

class TRelatorios;

inline const QString kRelatorioRetornoESocial = QStringLiteral("fo_esocial_retorno.fr3");

// Loads the template into `host` and sets its variables: Titulo1, id_empresa
// = `empresa`, id_filial -1, status "1" for `todos` (the processed events) or
// "0" (the rejected ones), dtInicial `hoje` - 3650 days, dtFinal `hoje` + 365
// days. Without a host or template: "Relatório não encontrado." ("Atenção")
// and false.
bool PreparaRelatorioRetornoESocial(TRelatorios* host, int empresa, bool todos,
                                    const QDate& hoje = QDate::currentDate());

// The above on the shared host (FrmRelFolha), then the preview.
void ImprimeRelatorioRetornoESocial(int empresa, bool todos);

}  // namespace zorv

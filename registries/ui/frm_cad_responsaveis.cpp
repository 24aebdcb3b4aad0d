#include "frm_cad_responsaveis.h"
#include "revenda.h"
#include "servico_cep_web.h"
#include "registro_telas.h"

#include "frm_consulta_municipio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorv {

TFrmCadPessoa::TFrmCadPessoa(CadPessoaEndereco& regras, QWidget* pai) : TFrmCadastro(pai), pessoa_(regras) {}

void TFrmCadPessoa::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    const CamposEndereco& c = pessoa_.camposEndereco();
    QWidget* pagina = this->pagina(1);
    auto* f = pagina ? qobject_cast<QFormLayout*>(pagina->layout()) : nullptr;
    if (!f) return;
    btnCep = new QPushButton(QStringLiteral("Buscar CEP"), pagina);
    btnCep->setObjectName(QStringLiteral("btnCep"));
    btnCep->setToolTip(QStringLiteral("Preenche o endereço pelo CEP"));
    btnMunicipio = new QPushButton(QStringLiteral("Município..."), pagina);
    btnMunicipio->setObjectName(QStringLiteral("btnMunicipio"));
    btnMunicipio->setToolTip(QStringLiteral("Escolhe o município do estado informado"));
    lblMunicipio = new QLabel(pagina);
    lblMunicipio->setObjectName(QStringLiteral("lblMunicipio"));
    f->addRow(QString(), btnCep);
    // The municipality shows by its name beside the button that chooses it;
    // its code in the table is internal and its editor stays hidden.
    auto* linhaMunicipio = new QWidget(pagina);
    auto* lm = new QHBoxLayout(linhaMunicipio);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(btnMunicipio);
    lm->addWidget(lblMunicipio, 1);
    f->addRow(QStringLiteral("Município"), linhaMunicipio);
    if (QWidget* codigo = editor(c.municipio)) f->setRowVisible(codigo, false);
    // The CEP button sits beside the CEP, the name beside the code.
    if (QWidget* cep = editor(c.cep)) cep->setToolTip(QStringLiteral("Digite o CEP e clique em Buscar CEP"));
    connect(btnCep, &QPushButton::clicked, this, &TFrmCadPessoa::btnCepClick);
    connect(btnMunicipio, &QPushButton::clicked, this, &TFrmCadPessoa::btnMunicipioClick);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] { mostraMunicipio(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this, campo = c.municipio](const QString& m) {
        if (m.compare(campo, Qt::CaseInsensitive) == 0) mostraMunicipio();
    });
}

void TFrmCadPessoa::mostraMunicipio() {
    if (lblMunicipio) lblMunicipio->setText(pessoa_.NomeDoMunicipio());
}

void TFrmCadPessoa::btnCepClick() {
    if (!servicoCep) return;
    pessoa_.BuscaCep(*servicoCep);
}

void TFrmCadPessoa::btnMunicipioClick() {
    const QString uf = cdsDados->temRegistro() ? cdsDados->texto(pessoa_.camposEndereco().uf).trimmed() : QString();
    if (uf.isEmpty()) {
        pessoa_.MunicipiosDoEstado();  // "Informe o estado", the focus to the state
        return;
    }
    TFrmConsultaMunicipio dlg(this);
    dlg.pConexao = cdsDados->conexao();
    dlg.pUf = uf;
    if (dlg.Executar()) pessoa_.EscolheMunicipio(dlg.pcmucod);
}

// ---- Responsible persons -------------------------------------------------------

TFrmCadResponsavel::TFrmCadResponsavel(QWidget* pai) : TFrmCadPessoa(regras, pai), regras(cdsDados) { Monta(regras); }

void TFrmCadResponsavel::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("in_resp"), pCodigo);
    cdsDados->DefineParametro(QStringLiteral("in_empre"), regras.empresa());
    TFrmCadPessoa::FormShow();
}

void TFrmCadResponsavel::mostraMunicipio() {
    // The name follows the record only while browsing.
    if (!cdsDados->editando()) TFrmCadPessoa::mostraMunicipio();
}

// ---- Accountants -----------------------------------------------------------------

TFrmCadContador::TFrmCadContador(QWidget* pai) : TFrmCadPessoa(regras, pai), regras(cdsDados) { Monta(regras); }

void TFrmCadContador::FormShow() {
    cdsDados->DefineParametro(QStringLiteral("id_contabilista"), pContador);
    TFrmCadPessoa::FormShow();
}

// ---- File responsibles -------------------------------------------------------------

TFrmCadRespArquivos::TFrmCadRespArquivos(QWidget* pai) : TFrmCadPessoa(regras, pai), regras(cdsDados) {
    Monta(regras);
}

void TFrmCadRespArquivos::FormShow() {
    regras.pEsocial = pEsocial;
    cdsDados->DefineParametro(QStringLiteral("pid_fo_resp_arquivos"), pId_Fo_Resp_Arquivos);
    cdsDados->DefineParametro(QStringLiteral("pSocial"), pEsocial);
    TFrmCadPessoa::FormShow();
}

void TFrmCadResponsavel::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
    servicoCep = std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep);
}

void TFrmCadContador::Recebe(const ContextoTela& c) {
    pContador = c.p.codigo;
    servicoCep = std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep);
}

void TFrmCadRespArquivos::Recebe(const ContextoTela& c) {
    pId_Fo_Resp_Arquivos = c.p.codigo;
    pEsocial = c.extras.value(QStringLiteral("pEsocial"), -1).toInt();
    servicoCep = std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep);
}

}  // namespace zorv

#include "frm_rel_cred_banco.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"
#include "editor_data.h"
#include "execucao_thread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace zorv {

QDate RelCredBanco::DataPadrao() const {
    const QDate primeiro(pAno, pMes, 1);
    if (!primeiro.isValid()) return {};
    const int movimento = cnab240::MovimentoDaOpcao(opcao);
    QDate data = primeiro.addMonths(1);
    try {
        QSqlDatabase db = host_.dm().conexao();
        QSqlQuery q = executar(db, QStringLiteral("select max(DATA_PAGTO) from FO_EVENTOS_CALCULADOS "
                                                  "where ID_EMPRESA = ? and ANO = ? and MES = ? and MOVIMENTO = ?"),
                               {pEmpresa, pAno, pMes, movimento});
        if (q.next() && q.value(0).toDate().isValid()) return q.value(0).toDate();
        if (movimento == cnab240::Mensal || movimento == cnab240::Adiantamento) {
            QSqlQuery e = executar(db, QStringLiteral("select FOLHA_DIA_ADIAN, FOLHA_DIA_MENSAL from EMPRESAS "
                                                      "where ID_EMPRESA = ?"),
                                   {pEmpresa});
            const int dia = e.next() ? e.value(movimento == cnab240::Adiantamento ? 0 : 1).toInt() : 0;
            if (dia > 0) {
                const QDate mes = movimento == cnab240::Mensal && dia <= 14 ? data : primeiro;
                data = QDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
            }
        }
        // The bank credits on working days: the one before, never after.
        return DiaUtil(db, QStringLiteral("A"), data);
    } catch (const ErroBanco&) {
        return data;
    }
}

QString RelCredBanco::Titulo(int opcao) {
    switch (opcao) {
    case 1: return QStringLiteral("Relação de creditos referente a adiantamento quinzenal");
    case 2: return QStringLiteral("Relação de creditos referente a 1ª parcela do 13º Sálario");
    case 3: return QStringLiteral("Relação de creditos referente a 2ª parcela do 13º Sálario");
    default: return QStringLiteral("Relação de creditos referente a pagamento mensal");
    }
}

void RelCredBanco::Relatorio() { Lista(-1, formaPagamento, QString()); }

void RelCredBanco::Lista(int filial, int tipo, const QString& arquivo) {
    try {
        if (!host_.AbreRelatorio(QStringLiteral("fo_credito_banco.fr3"))) {
            MostraAtencao(QStringLiteral("Relatório não encontrado."));
            return;
        }
        host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Pagamento"));
        host_.Variavel(QStringLiteral("in_titulo"), Titulo(opcao));
        host_.Variavel(QStringLiteral("in_movimento"), cnab240::MovimentoDaOpcao(opcao));
        host_.Variavel(QStringLiteral("in_id_empresa"), pEmpresa);
        host_.Variavel(QStringLiteral("in_ano"), pAno);
        host_.Variavel(QStringLiteral("in_mes"), pMes);
        host_.Variavel(QStringLiteral("in_mesano"), NomeMes(pMes) + QLatin1Char('/') + QString::number(pAno));
        host_.Variavel(QStringLiteral("in_tipo"), tipo);
        host_.Variavel(QStringLiteral("in_id_filial"), filial);
        host_.Variavel(QStringLiteral("in_arquivo"), arquivo);
        host_.ShowReport();
    } catch (const std::exception& e) {
        MostraErro(QString::fromUtf8(e.what()));
    }
}

cnab240::ResultadoCredito RelCredBanco::Gerar(const Executor& executor) {
    cnab240::PedidoCredito p;
    p.empresa = pEmpresa;
    p.filial = pFilial;
    p.ano = pAno;
    p.mes = pMes;
    p.movimento = cnab240::MovimentoDaOpcao(opcao);
    p.pagamento = dataPagamento;
    p.pasta = pasta;
    QSqlDatabase db = host_.dm().conexao();
    cnab240::PreparoCredito preparo = executor ? executor(p) : cnab240::PreparaCredito(db, p);
    const cnab240::ResultadoCredito r = cnab240::ConcluiCredito(db, p, preparo);
    // The list of what the file holds: the credits to a current account of
    // the file's establishment only, whatever the first page's form of
    // payment, so that its total is the file's.
    if (r.imprimeLista()) Lista(pFilial, 1, r.caminho.isEmpty() ? QString() : QFileInfo(r.caminho).fileName());
    return r;
}

namespace {

QButtonGroup* radios(QGroupBox* caixa, const QStringList& itens) {
    auto* grupo = new QButtonGroup(caixa);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(8, 4, 8, 6);
    l->setSpacing(2);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    return grupo;
}

}  // namespace

TFrmRelCredBanco::TFrmRelCredBanco(TRelatorios& host, QWidget* pai) : DialogoComExecucao(pai), logica_(host) {
    setWindowTitle(QStringLiteral("Pagamento e crédito bancário - Impressão e geração de arquivo."));
    auto* raiz = new QVBoxLayout(this);

    auto* caixaOpcao = new QGroupBox(QStringLiteral(" Opção Cálculo "), this);
    rgp_opcao = radios(caixaOpcao, {QStringLiteral("Pagamento Mensal"), QStringLiteral("Adiantamento Quinzenal"),
                                    QStringLiteral("1ª Parcela 13º Salário"), QStringLiteral("2ª Parcela 13º Salário")});
    raiz->addWidget(caixaOpcao);

    paginas = new QTabWidget(this);
    raiz->addWidget(paginas);

    auto botoes = [this](QWidget* pagina, QPushButton* acao) {
        auto* l = new QHBoxLayout;
        l->addStretch();
        l->addWidget(acao);
        auto* sair = new QPushButton(QStringLiteral("&Sair"), pagina);
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        l->addWidget(sair);
        return l;
    };

    auto* relatorio = new QWidget(paginas);
    auto* lr = new QVBoxLayout(relatorio);
    auto* caixaForma = new QGroupBox(QStringLiteral(" Forma de pagamento "), relatorio);
    RgpFormaPag = radios(caixaForma, {QStringLiteral("Outras"), QStringLiteral("Crédito em conta corrente")});
    lr->addWidget(caixaForma);
    lr->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), relatorio);
    lr->addLayout(botoes(relatorio, btnRelatorio));
    paginas->addTab(relatorio, QStringLiteral("Relatório"));

    auto* arquivo = new QWidget(paginas);
    auto* la = new QVBoxLayout(arquivo);
    auto* caixaData = new QGroupBox(QStringLiteral(" Data Pagamento "), arquivo);
    auto* ld = new QHBoxLayout(caixaData);
    DTPagto = new EditorData(caixaData);
    DTPagto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPagto->setCalendarPopup(true);
    ld->addWidget(DTPagto);
    ld->addStretch();
    la->addWidget(caixaData);
    la->addStretch();
    Progresso = new QProgressBar(arquivo);
    Progresso->setTextVisible(false);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    la->addWidget(Progresso);
    btnGerar = new QPushButton(QStringLiteral("&Gerar"), arquivo);
    auto* linhaBotoes = botoes(arquivo, btnGerar);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar geração"), arquivo);
    BtCancelar->setEnabled(false);
    linhaBotoes->insertWidget(2, BtCancelar);
    la->addLayout(linhaBotoes);
    paginas->addTab(arquivo, QStringLiteral("Geração de arquivo"));

    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        passaParaLogica();
        logica_.Relatorio();
    });
    execucao_ = new ExecucaoThread(host.dm().conexao().connectionName(), QStringLiteral("cnab240"), this);
    connect(execucao_, &ExecucaoThread::progresso, this, [this](int feito, int total, const QString&) {
        Progresso->setRange(0, std::max(total, 1));
        Progresso->setValue(feito);
    });
    connect(btnGerar, &QPushButton::clicked, this, &TFrmRelCredBanco::gerarClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { execucao_->cancela(); });
    connect(rgp_opcao, &QButtonGroup::idClicked, this, [this] {
        passaParaLogica();
        DTPagto->setDate(logica_.DataPadrao());
    });
}

void TFrmRelCredBanco::passaParaLogica() {
    logica_.pEmpresa = pEmpresa;
    logica_.pFilial = pFilial;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    logica_.opcao = rgp_opcao->checkedId();
    logica_.formaPagamento = RgpFormaPag->checkedId();
    logica_.dataPagamento = DTPagto->date();
}

void TFrmRelCredBanco::gerarClick() {
    if (execucao_->executando()) return;
    passaParaLogica();
    const auto habilita = [this](bool sim) {
        for (QWidget* w : std::initializer_list<QWidget*>{btnGerar, btnRelatorio, paginas->tabBar(), DTPagto})
            w->setEnabled(sim);
        for (QAbstractButton* b : rgp_opcao->buttons()) b->setEnabled(sim);
        BtCancelar->setEnabled(!sim);
    };
    habilita(false);
    logica_.Gerar([this](const cnab240::PedidoCredito& pedido) {
        cnab240::PreparoCredito preparo;
        QSqlError erro;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const bool abriu = execucao_->executa(
            [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                preparo = cnab240::PreparaCredito(db, pedido, relata, cancelar);
            },
            &erro);
        QApplication::restoreOverrideCursor();
        if (!abriu) {
            preparo.etapa = cnab240::PreparoCredito::Etapa::ErroLeitura;
            preparo.erroLeitura = ErroBanco(erro.text(), sqlcodeDe(erro));
        }
        return preparo;
    });
    habilita(true);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
}

void TFrmRelCredBanco::Prepara() {
    paginas->setCurrentIndex(0);
    passaParaLogica();
    DTPagto->setDate(logica_.DataPadrao());
}

int TFrmRelCredBanco::Executar() {
    Prepara();
    return exec();
}

}  // namespace zorv

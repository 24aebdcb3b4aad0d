#include "partes_arquivo_governo.h"

#include <QKeyEvent>

#include "rotinas.h"
#include "servicos.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>

namespace zorv {

void MostraGradeEstabelecimentos(QTableWidget* grade, QPushButton* botao, const GradeEstabelecimentos& dados) {
    const auto& linhas = dados.linhas();
    grade->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sel->setCheckState(linhas[i].sel ? Qt::Checked : Qt::Unchecked);
        grade->setItem(i, 0, sel);
        grade->setItem(i, 1, new QTableWidgetItem(linhas[i].nomeCpf));
    }
    botao->setText(dados.legendaBotao());
}

void MostraResponsaveis(QComboBox* combo, const std::vector<PessoaResponsavel>& pessoas, int atual) {
    combo->clear();
    int indice = -1;
    for (const auto& p : pessoas) {
        if (p.chave() == atual) indice = combo->count();
        combo->addItem(p.texto(), p.chave());
    }
    combo->setCurrentIndex(indice);
}

void AbreCadastroResponsaveis(QWidget* dono, const Sessao& sessao) {
    sessao.abre(QStringLiteral("TFrmCadRespArquivos"), {}, dono);
}

DialogoArquivoGoverno::DialogoArquivoGoverno(QWidget* pai) : DialogoComExecucao(pai) {
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
}

void DialogoArquivoGoverno::Prepara() {
    if (preparado_) return;
    preparado_ = true;
    inicia();
}

void DialogoArquivoGoverno::showEvent(QShowEvent* e) {
    DialogoComExecucao::showEvent(e);
    Prepara();
    if (foco_) foco_->setFocus();
}

void DialogoArquivoGoverno::ligaBotoes(const Botoes& b) {
    botoes_ = b;
    connect(b.gerar, &QAbstractButton::clicked, this, b.gera);
    connect(b.cancelar, &QAbstractButton::clicked, this, [this] {
        if (execucao_) execucao_->cancela();
    });
    connect(b.programa, &QAbstractButton::clicked, this, [tipo = b.tipo] {
        AbreProgramaGoverno(tipo, ConfigArquivos::Carrega(PastaPrograma()).programa(tipo));
    });
    connect(b.sair, &QAbstractButton::clicked, this, &QDialog::reject);
    if (b.cadastro) connect(b.cadastro, &QAbstractButton::clicked, this, [this] { abreCadastro(); });
}

void DialogoArquivoGoverno::ligaGrade(QLineEdit* localiza, QPushButton* selecionar, QTableWidget* grade,
                                      std::function<GradeEstabelecimentos*()> dados) {
    localiza_ = localiza;
    selecionar_ = selecionar;
    grade_ = grade;
    dados_ = std::move(dados);
    connect(selecionar, &QPushButton::clicked, this, [this] {
        GradeEstabelecimentos* d = dados_();
        if (!d) return;
        const int atual = grade_->currentRow();
        d->clicaBotao();
        MostraGradeEstabelecimentos(grade_, selecionar_, *d);
        if (atual >= 0) grade_->setCurrentCell(atual, 1);
    });
    connect(grade, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        GradeEstabelecimentos* d = dados_();
        if (!d || coluna != 0) return;
        d->alterna(linha);
        grade_->item(linha, 0)->setCheckState(d->linhas()[linha].sel ? Qt::Checked : Qt::Unchecked);
    });
    localiza->installEventFilter(this);
    connect(localiza, &QLineEdit::textChanged, this, [this](const QString& t) {
        GradeEstabelecimentos* d = dados_();
        if (!d) return;
        const int l = d->localiza(t);
        if (l >= 0) grade_->setCurrentCell(l, 1);
    });
}

bool DialogoArquivoGoverno::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == localiza_ && e->type() == QEvent::FocusIn) localiza_->clear();
    return DialogoComExecucao::eventFilter(objeto, e);
}

void DialogoArquivoGoverno::criaExecucao(const QString& conexao, const QString& nome) {
    execucao_ = new ExecucaoThread(conexao, nome, this);
    connect(execucao_, &ExecucaoThread::progresso, this, [this](int feito, int total, const QString& texto) {
        botoes_.progresso->setRange(0, std::max(total, 1));
        botoes_.progresso->setValue(feito);
        if (!texto.isEmpty()) botoes_.status->showMessage(texto);
    });
}

void DialogoArquivoGoverno::executaGeracao(const std::function<QString()>& gera, std::initializer_list<QWidget*> tambem) {
    std::vector<QWidget*> bloqueados{botoes_.gerar, botoes_.programa, botoes_.sair};
    if (grade_) bloqueados.insert(bloqueados.end(), {grade_, selecionar_});
    bloqueados.insert(bloqueados.end(), tambem);
    botoes_.status->clearMessage();
    for (QWidget* w : bloqueados) w->setEnabled(false);
    botoes_.cancelar->setEnabled(true);
    const QString texto = gera();
    for (QWidget* w : bloqueados) w->setEnabled(true);
    botoes_.cancelar->setEnabled(false);
    botoes_.progresso->setRange(0, 1);
    botoes_.progresso->setValue(0);
    botoes_.status->showMessage(texto);
}

void DialogoArquivoGoverno::ativaAjuda(const QString& chave, const QString& padrao) {
    chaveAjuda_ = chave;
    padraoAjuda_ = padrao;
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

bool DialogoArquivoGoverno::event(QEvent* e) {
    if (e->type() == QEvent::EnterWhatsThisMode && !chaveAjuda_.isEmpty()) {
        if (abreEndereco) abreEndereco(QUrl(ConfigArquivos::Carrega(PastaPrograma()).endereco(chaveAjuda_, padraoAjuda_)));
        return true;
    }
    return DialogoComExecucao::event(e);
}

void DialogoArquivoGoverno::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4) {
        abreCadastro();
        return;
    }
    // Esc on a combo with nothing to list (its list never opened) does not
    // close the screen and lose what was filled in: Sair does.
    if (e->key() == Qt::Key_Escape) {
        for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() == 0) {
                e->accept();
                return;
            }
    }
    QDialog::keyPressEvent(e);
}

}  // namespace zorv

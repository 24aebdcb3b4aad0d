#include "partes_arquivo_governo.h"

#include <QKeyEvent>

#include "contexto.h"
#include "registro_telas.h"
#include "rotinas.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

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
        if (p.id == atual) indice = combo->count();
        combo->addItem(p.nome, p.id);
    }
    combo->setCurrentIndex(indice);
}

void AbreCadastroResponsaveis(QWidget* dono, const QString& conexao) {
    ContextoTela c;
    c.p.conexao = conexao.isEmpty() ? vConexaoSql : conexao;
    c.p.codigo = -1;
    c.tela = QStringLiteral("TFrmCadRespArquivos");
    c.dono = dono;
    c.modal = true;
    c.usuario = vIdUsuario;
    RegistroTelas::Abre(c);
}

DialogoArquivoGoverno::DialogoArquivoGoverno(QWidget* pai) : DialogoComExecucao(pai) {
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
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

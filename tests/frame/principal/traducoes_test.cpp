// Qt's own windows in Brazilian Portuguese: the translations loaded at
// start-up reach the standard buttons and the file dialog "Salvar PDF"
// opens.
#include "inicio_folha.h"

#include "teste_widgets.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(TraducoesQt, BotoesEDialogoDeArquivoEmPortugues) {
    zorv::teste::garanteAplicacaoWidgets();
    ASSERT_GE(zorv::InstalaTraducoesQt(), 1) << "qtbase_pt_BR.qm (qt6-translations-l10n) não encontrado";
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

    QDialogButtonBox botoes(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), "Salvar");
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(botoes.button(QDialogButtonBox::Open)->text(), "Abrir");

    QFileDialog dialogo(nullptr, "Salvar como PDF");
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialogo.labelText(QFileDialog::LookIn), "Procurar em:");
    EXPECT_EQ(dialogo.labelText(QFileDialog::FileName), "&Nome do arquivo:");
    EXPECT_EQ(dialogo.labelText(QFileDialog::Accept), "&Salvar");
    EXPECT_EQ(dialogo.labelText(QFileDialog::FileType), "Arquivos do tipo:");
    // The file list's types, which Qt's own files leave in English.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "Pasta");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
}

}  // namespace

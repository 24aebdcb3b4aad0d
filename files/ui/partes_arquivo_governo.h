// What the government file screens show alike: the establishment grid with
// its tick column, the list of responsible persons, and the responsible
// persons' registry opened from the screen (F4).
#pragma once

#include "tela_arquivo_governo.h"

#include <QString>

#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace zorv {

// The grid's rows (tick, name and document) and the select-all button's caption.
void MostraGradeEstabelecimentos(QTableWidget* grade, QPushButton* botao, const GradeEstabelecimentos& dados);
// The persons in the combo, standing on `atual` (none when it is not listed).
void MostraResponsaveis(QComboBox* combo, const std::vector<PessoaResponsavel>& pessoas, int atual);
// The file responsibles' registry, modal over `dono`, on `conexao` (the
// session's when empty).
void AbreCadastroResponsaveis(QWidget* dono, const QString& conexao);

}  // namespace zorv

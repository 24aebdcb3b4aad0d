// Phone formatting while the user types in the phone frame's edit: an area
// code in brackets, then a landline "(41) 3333-4444" or, for the area codes
// 10 to 30 and 90 to 99, a mobile "(11)98888-7777". A ninth digit after a
// full landline moves the hyphen: "(54) 99998-8776". And the display of a
// phone stored as digits alone.
#pragma once

#include <QChar>
#include <QString>

namespace zorv {

// Only digits, Backspace and Enter are accepted; other keys are dropped.
bool TeclaFoneAceita(QChar tecla);
// Before a digit is inserted: the text as it must read and the caret moved
// to its end where the rules say so.
void PreparaDigitoFone(QString& texto, int& cursor);
// A mobile number: 8 or 9 characters beginning with "(" + an area code
// from 10 to 30 or 90 to 99 + ")9".
bool FoneCelular(const QString& texto);
// The text after typing `teclas` one by one into the edit holding `inicio`
// with the caret at its end (keys that are not accepted are dropped;
// Backspace removes the character before the caret).
QString DigitaFone(const QString& teclas, const QString& inicio = QString());

// A phone as shown: its digits, stored alone or with the marks of a phone
// ("1133334444", "(11)3333-4444"), read "(11) 3333-4444" (ten digits),
// "(11) 98765-4321" (eleven), "3333-4444" (eight) or "98765-4321" (nine);
// any other text (a number of another length, words) as stored.
QString TextoTelefone(const QString& guardado);

}  // namespace zorv

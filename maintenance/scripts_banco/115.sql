-- Schema script 115: eSocial deadline texts and two reason names as a new
-- database has them.
-- - the worker's registration and contract changes (S-2205, S-2206) and the
--   end of a leave (S-2230 on return) are due by the 15th of the month after
--   the fact; the schedule sends them sooner (2, 2 and 5 days after it), so
--   their texts name that limit as the legal one and say that the sending
--   comes before it, where a row still holds the text it was shipped with;
-- - the termination reasons 11 and 16 get their names spelled right
--   ("Transferência", "infringência") where they still hold the shipped text.
-- A value a clerk set herself stays hers. It can run again: each step
-- changes only what is still as shipped.
SET SQL DIALECT 3;

UPDATE FO_ES_TABELA_PRAZO
   SET PRAZO_DES = 'Prazo legal: até o dia 15 do mês seguinte ao da alteração (o envio é agendado antes)'
 WHERE EVENTOS_COD IN ('S2205', 'S2206') AND PRAZO_DES = 'Até o dia 15 do mês seguinte ao da alteração';
UPDATE FO_ES_TABELA_PRAZO
   SET PRAZO_DES = 'Prazo legal: até o dia 15 do mês seguinte ao término do afastamento (o envio é agendado antes)'
 WHERE EVENTOS_COD = 'S2230r' AND PRAZO_DES = 'Até o dia 15 do mês seguinte ao término do afastamento';

UPDATE FO_MOTIVOS_DESLIGAMENTO
   SET DESCRICAO = 'Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho'
 WHERE CODIGO = 11 AND DESCRICAO = 'Tranferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho';
UPDATE FO_MOTIVOS_DESLIGAMENTO
   SET DESCRICAO_COMPLETA = 'Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho'
 WHERE CODIGO = 11 AND DESCRICAO_COMPLETA = 'Tranferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho';
UPDATE FO_MOTIVOS_DESLIGAMENTO
   SET DESCRICAO = 'Declaração de nulidade infringência Inc.II Art.37 Constituição Federal'
 WHERE CODIGO = 16 AND DESCRICAO = 'Declaração de nulidade infrigência Inc.II Art.37 Constituição Federal';
UPDATE FO_MOTIVOS_DESLIGAMENTO
   SET DESCRICAO_COMPLETA = 'Declaração de nulidade infringência Inc.II Art.37 Constituição Federal'
 WHERE CODIGO = 16 AND DESCRICAO_COMPLETA = 'Declaração de nulidade infrigência Inc.II Art.37 Constituição Federal';
COMMIT;

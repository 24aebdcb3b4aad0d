-- Indexes the payroll calculation reads by: an employee's entries of a
-- month, his absences, his transport-voucher lines and the month's voucher
-- rows. Each keeps a per-employee look-up from scanning the employee's
-- whole history (or the whole table).
SET SQL DIALECT 3;

CREATE INDEX FO_EVENTOS_LANCADOS_FUNC_MES ON FO_EVENTOS_LANCADOS (ID_FUNCIONARIO, ANO, MES, MOVIMENTO, PROCOD);
CREATE INDEX FO_MOVIMENTO_FALTAS_FUNC_DATA ON FO_MOVIMENTO_FALTAS (ID_FUNCIONARIO, DATA);
CREATE INDEX FO_FUNCIONARIOS_VT_FUNC ON FO_FUNCIONARIOS_VT (ID_FUNCIONARIO);
CREATE INDEX FO_VT_CALCULADO_FUNC_MES ON FO_VT_CALCULADO (ID_FUNCIONARIO, MOVIMENTO, ID_LINHA);

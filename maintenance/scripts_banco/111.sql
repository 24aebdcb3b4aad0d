-- Schema script 111: rubric 93 "AFASTAMENTO SEM DIREITO" (the days of a
-- leave without pay) out of the FGTS base. The leave suspends the contract
-- and no deposit is owed on its days: Lei 8.036/1990 art. 15 and Decreto
-- 99.684/1990 art. 28 name the leaves that keep it (military service, work
-- accident, maternity, the company's days of a sickness leave), and this is
-- none of them. In the model (company 0) and in every company's copy, only
-- where the rubric keeps its shipped FGTS incidence and description: an
-- incidence a clerk chose, or a rubric she renamed to a meaning of her own,
-- stays hers. It can run again: a row already out of the base no longer
-- matches.
SET SQL DIALECT 3;

UPDATE FO_EVENTOS_CAD_MODELO SET PROFGT = 0
 WHERE PROCOD = 93 AND PROFGT = 11 AND TRIM(PRONOM) = 'AFASTAMENTO SEM DIREITO';
UPDATE FO_EVENTOS SET PROFGT = 0
 WHERE PROCOD = 93 AND PROFGT = 11 AND TRIM(PRONOM) = 'AFASTAMENTO SEM DIREITO';
COMMIT;

-- The eSocial deadline table's days that broke the rule written beside them
-- (the schedule counts them from the fact, a negative count before it): the
-- admission events by the end of the day before the work starts, a leave
-- and the workers without a contract by the 15th of the next month. Only a
-- row that still holds the days it was shipped with changes: a clerk's own
-- count stays.
UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = -1 WHERE EVENTOS_COD = 'S2190' AND PRAZO_QTDE = 1;
UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = -1 WHERE EVENTOS_COD = 'S2200' AND PRAZO_QTDE = 5;
UPDATE FO_ES_TABELA_PRAZO SET PRAZO_QTDE = 15
 WHERE EVENTOS_COD IN ('S2230i', 'S2300', 'S2306', 'S2399') AND PRAZO_QTDE = 31;
COMMIT;

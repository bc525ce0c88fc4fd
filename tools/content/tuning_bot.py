"""Hit-point scale per level, raised against the campaign bot (tune_against_bot.py);
the generator takes the larger of this and the simulated floor in tuning.py."""

HP_SCALE = {
}

// The table of every INI key, with its default, limits, stored form and field.
#include "config/settings_table.h"

#include <cstring>

namespace {

// The rows of the sections after the bindings, [Controls] to [General], in reading order.
// Unlimited rows (Flag, None) leave minimum and maximum at 0.
constexpr SettingRow kSectionRows[kSectionRowCount] = {
    // [Controls]
    {.section = "Controls",
     .key = "ControlMode",
     .defaultValue = 0,
     .form = StoredForm::None,
     .meaning = "Has no effect; kept for older files."},
    {.section = "Controls",
     .key = "NativeAttackInputs",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.NativeAttackInputs,
     .meaning = "The game's own attack control also counts as a bite press."},
    {.section = "Controls",
     .key = "RequireMovementToAttack",
     .defaultValue = 0,
     .form = StoredForm::Flag,
     .field = &settings.Controls.RequireMovementToAttack,
     .meaning = "A bite needs the wolf to be moving."},
    {.section = "Controls",
     .key = "DamageAssist",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.DamageAssist,
     .meaning = "The plug-in deals the bite's damage (Combat AttackDamage) itself when the bite "
                "lands and the target is still in reach; 0 leaves the damage to the game."},
    {.section = "Controls",
     .key = "AttackAnimation",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.AttackAnimation,
     .meaning = "Play the bite animation."},
    {.section = "Controls",
     .key = "AttackSound",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.AttackSound,
     .meaning = "Play the bite sound."},
    {.section = "Controls",
     .key = "HowlAnimation",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.HowlAnimation,
     .meaning = "Play the howl animation."},
    {.section = "Controls",
     .key = "HowlSound",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Controls.HowlSound,
     .meaning = "Play the howl sound."},
    // [HuntingProne]
    {.section = "HuntingProne",
     .key = "Enabled",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.HuntingProne.Enabled,
     .meaning = "The hunting stance can be used."},
    {.section = "HuntingProne",
     .key = "AutoExitOnAttack",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.HuntingProne.AutoExitOnAttack,
     .meaning = "A bite press ends the hunting stance."},
    {.section = "HuntingProne",
     .key = "AutoExitOnSprint",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.HuntingProne.AutoExitOnSprint,
     .meaning = "Sprinting ends the hunting stance."},
    {.section = "HuntingProne",
     .key = "StaminaRegenPercent",
     .defaultValue = 160,
     .minimum = 0,
     .maximum = 500,
     .form = StoredForm::Limited,
     .field = &settings.HuntingProne.StaminaRegenPercent,
     .meaning = "Stamina regeneration in the stance, in percent of normal."},
    {.section = "HuntingProne",
     .key = "RecoveryMilliseconds",
     .defaultValue = 450,
     .minimum = 100,
     .maximum = 2000,
     .form = StoredForm::Limited,
     .field = &settings.HuntingProne.RecoveryMilliseconds,
     .meaning = "Recovery time after the stance ends, in milliseconds."},
    {.section = "HuntingProne",
     .key = "HealthRegenPerSecondX100",
     .defaultValue = 75,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.HuntingProne.HealthRegenPerSecondX100,
     .meaning = "Health regained per second while resting in the stance, in hundredths of a point; "
                "0 turns resting heal off."},
    {.section = "HuntingProne",
     .key = "MinimumHungerPercent",
     .defaultValue = 25,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.HuntingProne.MinimumHungerPercent,
     .meaning = "Resting heals only while hunger is at least this percentage of its maximum."},
    {.section = "HuntingProne",
     .key = "MinimumThirstPercent",
     .defaultValue = 25,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.HuntingProne.MinimumThirstPercent,
     .meaning = "Resting heals only while thirst is at least this percentage of its maximum."},
    // [Wolf]
    {.section = "Wolf",
     .key = "ModelVariant",
     .defaultValue = 0,
     .minimum = 0,
     .maximum = 2,
     .form = StoredForm::Limited,
     .field = &settings.Wolf.ModelVariant,
     .meaning = "Wolf model used by wolf mode: 0 default wolf, 1 medium wolf, 2 small wolf."},
    {.section = "Wolf",
     .key = "MaxHealth",
     .defaultValue = 250,
     .minimum = 50,
     .maximum = 5000,
     .form = StoredForm::Limited,
     .field = &settings.Wolf.MaxHealth,
     .meaning = "The wolf's maximum health, in game health points."},
    {.section = "Wolf",
     .key = "MaxStamina",
     .defaultValue = 100,
     .minimum = 10,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.MaxStamina,
     .meaning = "Full stamina meter, in points."},
    {.section = "Wolf",
     .key = "MaxHunger",
     .defaultValue = 100,
     .minimum = 10,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.MaxHunger,
     .meaning = "Full hunger meter, in points."},
    {.section = "Wolf",
     .key = "MaxThirst",
     .defaultValue = 100,
     .minimum = 10,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.MaxThirst,
     .meaning = "Full thirst meter, in points."},
    {.section = "Wolf",
     .key = "StartingStamina",
     .defaultValue = 100,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.StartingStamina,
     .meaning = "Stamina, in points, when wolf mode is switched on and no saved meters are used."},
    {.section = "Wolf",
     .key = "StartingHunger",
     .defaultValue = 50,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.StartingHunger,
     .meaning = "Hunger, in points, at that moment."},
    {.section = "Wolf",
     .key = "StartingThirst",
     .defaultValue = 50,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.Wolf.StartingThirst,
     .meaning = "Thirst, in points, at that moment."},
    // [NewLife]
    // The new-life message says "hunger and thirst set to 50 percent" whatever Hunger and
    // Thirst hold: its text is fixed and does not follow them; it is right for the defaults
    // (50 of 100 points).
    {.section = "NewLife",
     .key = "ResetNeedsOnRespawn",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.NewLife.ResetNeedsOnRespawn,
     .meaning = "Set the meters to the three values below when the wolf comes back to life."},
    {.section = "NewLife",
     .key = "Stamina",
     .defaultValue = 100,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.NewLife.Stamina,
     .meaning = "Stamina after a new life, in points."},
    {.section = "NewLife",
     .key = "Hunger",
     .defaultValue = 50,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.NewLife.Hunger,
     .meaning = "Hunger after a new life, in points."},
    {.section = "NewLife",
     .key = "Thirst",
     .defaultValue = 50,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::NeedAmount,
     .field = &settings.NewLife.Thirst,
     .meaning = "Thirst after a new life, in points."},
    // [Survival]
    {.section = "Survival",
     .key = "HungerLossPerMinuteX100",
     .defaultValue = 833,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.HungerLossPerMinuteX100,
     .meaning = "Hunger lost per minute, in hundredths of a point; used only when "
                "HungerMinutesFromFullToEmpty is 0."},
    {.section = "Survival",
     .key = "ThirstLossPerMinuteX100",
     .defaultValue = 833,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.ThirstLossPerMinuteX100,
     .meaning = "Thirst lost per minute, in hundredths of a point; used only when "
                "ThirstMinutesFromFullToEmpty is 0."},
    {.section = "Survival",
     .key = "HungerMinutesFromFullToEmpty",
     .defaultValue = 12,
     .minimum = 0,
     .maximum = 1440,
     .form = StoredForm::Limited,
     .field = &settings.Survival.HungerMinutesFromFullToEmpty,
     .meaning =
         "Minutes for a full hunger meter to run empty; 0 uses HungerLossPerMinuteX100 instead."},
    {.section = "Survival",
     .key = "ThirstMinutesFromFullToEmpty",
     .defaultValue = 12,
     .minimum = 0,
     .maximum = 1440,
     .form = StoredForm::Limited,
     .field = &settings.Survival.ThirstMinutesFromFullToEmpty,
     .meaning =
         "Minutes for a full thirst meter to run empty; 0 uses ThirstLossPerMinuteX100 instead."},
    {.section = "Survival",
     .key = "StarvationDamagePerSecond",
     .defaultValue = 2,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.StarvationDamagePerSecond,
     .meaning = "Health lost per second while hunger is empty."},
    {.section = "Survival",
     .key = "DehydrationDamagePerSecond",
     .defaultValue = 3,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.DehydrationDamagePerSecond,
     .meaning = "Health lost per second while thirst is empty."},
    {.section = "Survival",
     .key = "SprintDrainPerSecondX100",
     .defaultValue = 800,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.SprintDrainPerSecondX100,
     .meaning = "Stamina lost per second of sprinting, in hundredths of a point."},
    {.section = "Survival",
     .key = "AttackStaminaCostX100",
     .defaultValue = 1500,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.AttackStaminaCostX100,
     .meaning = "Stamina cost of one bite, in hundredths of a point."},
    {.section = "Survival",
     .key = "StaminaRegenPerSecondX100",
     .defaultValue = 650,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.StaminaRegenPerSecondX100,
     .meaning = "Stamina regained per second, in hundredths of a point."},
    {.section = "Survival",
     .key = "HungryStaminaRegenPercent",
     .defaultValue = 50,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Survival.HungryStaminaRegenPercent,
     .meaning = "Stamina regeneration while hungry, in percent of normal."},
    {.section = "Survival",
     .key = "ThirstyStaminaRegenPercent",
     .defaultValue = 40,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Survival.ThirstyStaminaRegenPercent,
     .meaning = "Stamina regeneration while thirsty, in percent of normal."},
    {.section = "Survival",
     .key = "SprintSpeedThresholdX100",
     .defaultValue = 420,
     .minimum = 0,
     .maximum = 5000,
     .form = StoredForm::Limited,
     .field = &settings.Survival.SprintSpeedThresholdX100,
     .meaning = "The wolf counts as sprinting at or above this speed, in hundredths of a metre per "
                "second."},
    // [Combat]
    {.section = "Combat",
     .key = "AttackDamage",
     .defaultValue = 40,
     .minimum = 1,
     .maximum = 5000,
     .form = StoredForm::Limited,
     .field = &settings.Combat.AttackDamage,
     .meaning = "Health taken from the bitten target."},
    {.section = "Combat",
     .key = "AttackRangeCentimeters",
     .defaultValue = 325,
     .minimum = 50,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.Combat.AttackRangeCentimeters,
     .meaning = "Reach of a bite, in centimetres."},
    {.section = "Combat",
     .key = "AttackCooldownMilliseconds",
     .defaultValue = 850,
     .minimum = 100,
     .maximum = 10000,
     .form = StoredForm::Limited,
     .field = &settings.Combat.AttackCooldownMilliseconds,
     .meaning = "Least time between two bites, in milliseconds."},
    {.section = "Combat",
     .key = "TargetConePercent",
     .defaultValue = 20,
     .minimum = 0,
     .maximum = 95,
     .form = StoredForm::Limited,
     .field = &settings.Combat.TargetConePercent,
     .meaning = "Width of the forward targeting cone of a bite, in percent."},
    {.section = "Combat",
     .key = "AllowHumanTargets",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Combat.AllowHumanTargets,
     .meaning = "People can be bitten."},
    // [Feeding]
    {.section = "Feeding",
     .key = "FeedRangeCentimeters",
     .defaultValue = 250,
     .minimum = 50,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.FeedRangeCentimeters,
     .meaning = "Reach within which carcasses are found, in centimetres."},
    {.section = "Feeding",
     .key = "HungerGainPerSecondX100",
     .defaultValue = 250,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.HungerGainPerSecondX100,
     .meaning = "Hunger regained per second of feeding, in hundredths of a point."},
    {.section = "Feeding",
     .key = "HealthGainPerSecondX100",
     .defaultValue = 100,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.HealthGainPerSecondX100,
     .meaning = "Health regained per second of feeding, in hundredths of a point."},
    {.section = "Feeding",
     .key = "AllowHumanCarcasses",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Feeding.AllowHumanCarcasses,
     .meaning = "Human bodies can be fed on."},
    {.section = "Feeding",
     .key = "SmallAnimalMaxHealth",
     .defaultValue = 90,
     .minimum = 1,
     .maximum = 5000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.SmallAnimalMaxHealth,
     .meaning = "Carcasses whose maximum health is at most this are small game."},
    {.section = "Feeding",
     .key = "MediumAnimalMaxHealth",
     .defaultValue = 220,
     .minimum = 1,
     .maximum = 5000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.MediumAnimalMaxHealth,
     .meaning = "Carcasses above the small-game bound and at most this are medium game; above it, "
                "large game."},
    {.section = "Feeding",
     .key = "SmallAnimalFoodPercent",
     .defaultValue = 5,
     .minimum = 1,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.SmallAnimalFoodPercent,
     .meaning = "Food held by a small-game carcass, in percent of the full hunger meter."},
    {.section = "Feeding",
     .key = "MediumAnimalFoodPercent",
     .defaultValue = 15,
     .minimum = 1,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.MediumAnimalFoodPercent,
     .meaning = "Food held by a medium-game carcass, in percent of the full hunger meter."},
    {.section = "Feeding",
     .key = "LargeAnimalFoodPercent",
     .defaultValue = 30,
     .minimum = 1,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.LargeAnimalFoodPercent,
     .meaning = "Food held by a large-game carcass, in percent of the full hunger meter."},
    {.section = "Feeding",
     .key = "HumanFoodPercent",
     .defaultValue = 20,
     .minimum = 1,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.HumanFoodPercent,
     .meaning = "Food held by human remains, in percent of the full hunger meter."},
    {.section = "Feeding",
     .key = "SmallAnimalHealthRecoveryPercent",
     .defaultValue = 1,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.SmallAnimalHealthRecoveryPercent,
     .meaning = "Health that a small-game carcass can restore, in percent of Wolf MaxHealth."},
    {.section = "Feeding",
     .key = "MediumAnimalHealthRecoveryPercent",
     .defaultValue = 3,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.MediumAnimalHealthRecoveryPercent,
     .meaning = "Health that a medium-game carcass can restore, in percent of Wolf MaxHealth."},
    {.section = "Feeding",
     .key = "LargeAnimalHealthRecoveryPercent",
     .defaultValue = 5,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.LargeAnimalHealthRecoveryPercent,
     .meaning = "Health that a large-game carcass can restore, in percent of Wolf MaxHealth."},
    {.section = "Feeding",
     .key = "HumanHealthRecoveryPercent",
     .defaultValue = 3,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.HumanHealthRecoveryPercent,
     .meaning = "Health that human remains can restore, in percent of Wolf MaxHealth."},
    {.section = "Feeding",
     .key = "FeedingAnimation",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Feeding.FeedingAnimation,
     .meaning = "Play the feeding animation."},
    {.section = "Feeding",
     .key = "FeedingSound",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Feeding.FeedingSound,
     .meaning = "Play feeding sounds."},
    {.section = "Feeding",
     .key = "FeedingSoundIntervalMilliseconds",
     .defaultValue = 2200,
     .minimum = 500,
     .maximum = 10000,
     .form = StoredForm::Limited,
     .field = &settings.Feeding.FeedingSoundIntervalMilliseconds,
     .meaning = "Time between two feeding sounds, in milliseconds."},
    // [Drinking]
    {.section = "Drinking",
     .key = "DrinkRangeCentimeters",
     .defaultValue = 150,
     .minimum = 50,
     .maximum = 500,
     .form = StoredForm::Limited,
     .field = &settings.Drinking.DrinkRangeCentimeters,
     .meaning = "Distance in front of the wolf at which water is looked for, in centimetres."},
    {.section = "Drinking",
     .key = "ThirstGainPerSecondX100",
     .defaultValue = 400,
     .minimum = 0,
     .maximum = 100000,
     .form = StoredForm::Limited,
     .field = &settings.Drinking.ThirstGainPerSecondX100,
     .meaning = "Thirst regained per second of drinking, in hundredths of a point."},
    {.section = "Drinking",
     .key = "DrinkingAnimation",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Drinking.DrinkingAnimation,
     .meaning = "Play the drinking animation."},
    {.section = "Drinking",
     .key = "DrinkingSound",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Drinking.DrinkingSound,
     .meaning = "Play drinking sounds."},
    {.section = "Drinking",
     .key = "DrinkingSoundIntervalMilliseconds",
     .defaultValue = 1800,
     .minimum = 500,
     .maximum = 10000,
     .form = StoredForm::Limited,
     .field = &settings.Drinking.DrinkingSoundIntervalMilliseconds,
     .meaning = "Time between two drinking sounds, in milliseconds."},
    {.section = "Drinking",
     .key = "MaxSubmergedPercent",
     .defaultValue = 55,
     .minimum = 0,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.Drinking.MaxSubmergedPercent,
     .meaning = "Deepest the wolf may stand in water and still drink, in percent submerged."},
    // [WorldReactions]
    {.section = "WorldReactions",
     .key = "DismissHorse",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.WorldReactions.DismissHorse,
     .meaning = "The player's horse is sent away while wolf mode is on."},
    {.section = "WorldReactions",
     .key = "HorseDismissDistance",
     .defaultValue = 120,
     .minimum = 10,
     .maximum = 500,
     .form = StoredForm::Limited,
     .field = &settings.WorldReactions.HorseDismissDistance,
     .meaning = "How far the horse is sent away, in metres."},
    {.section = "WorldReactions",
     .key = "HorseRefreshMilliseconds",
     .defaultValue = 2500,
     .minimum = 500,
     .maximum = 30000,
     .form = StoredForm::Limited,
     .field = &settings.WorldReactions.HorseRefreshMilliseconds,
     .meaning = "Interval of the horse check, in milliseconds."},
    {.section = "WorldReactions",
     .key = "HumansFearWolf",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.WorldReactions.HumansFearWolf,
     .meaning = "Nearby people flee from the wolf."},
    {.section = "WorldReactions",
     .key = "HumanFearRadius",
     .defaultValue = 14,
     .minimum = 3,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.WorldReactions.HumanFearRadius,
     .meaning = "Radius within which people react to the wolf, in metres."},
    {.section = "WorldReactions",
     .key = "HumanFleeDistance",
     .defaultValue = 70,
     .minimum = 10,
     .maximum = 500,
     .form = StoredForm::Limited,
     .field = &settings.WorldReactions.HumanFleeDistance,
     .meaning = "How far frightened people flee, in metres."},
    {.section = "WorldReactions",
     .key = "HumanReactionMilliseconds",
     .defaultValue = 1500,
     .minimum = 250,
     .maximum = 30000,
     .form = StoredForm::Limited,
     .field = &settings.WorldReactions.HumanReactionMilliseconds,
     .meaning = "Interval of the fear check, in milliseconds."},
    // [Tutorial]
    {.section = "Tutorial",
     .key = "RestHintEnabled",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Tutorial.RestHintEnabled,
     .meaning = "Show the hint to lie down and heal when injured."},
    {.section = "Tutorial",
     .key = "RestHintHealthPercent",
     .defaultValue = 80,
     .minimum = 10,
     .maximum = 99,
     .form = StoredForm::Limited,
     .field = &settings.Tutorial.RestHintHealthPercent,
     .meaning = "The rest hint is shown only at or below this percentage of maximum health."},
    {.section = "Tutorial",
     .key = "RestHintCooldownSeconds",
     .defaultValue = 120,
     .minimum = 10,
     .maximum = 3600,
     .form = StoredForm::Limited,
     .field = &settings.Tutorial.RestHintCooldownSeconds,
     .meaning = "Least time between two rest hints, in seconds."},
    {.section = "Tutorial",
     .key = "HealingPausedMessageEnabled",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Tutorial.HealingPausedMessageEnabled,
     .meaning = "Show the healing-paused and healing-resumed messages."},
    {.section = "Tutorial",
     .key = "HealingPausedMessageCooldownSeconds",
     .defaultValue = 20,
     .minimum = 5,
     .maximum = 600,
     .form = StoredForm::Limited,
     .field = &settings.Tutorial.HealingPausedMessageCooldownSeconds,
     .meaning = "Least time between two such messages, in seconds."},
    // [HUD]
    {.section = "HUD",
     .key = "Enabled",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.HUD.Enabled,
     .meaning = "Draw the needs panel."},
    {.section = "HUD",
     .key = "X1000",
     .defaultValue = 115,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.HUD.X1000,
     .meaning = "Panel centre across the screen, in thousandths of the screen width."},
    {.section = "HUD",
     .key = "Y1000",
     .defaultValue = 710,
     .minimum = 0,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.HUD.Y1000,
     .meaning = "Centre of the top bar down the screen, in thousandths of the screen height."},
    {.section = "HUD",
     .key = "Width1000",
     .defaultValue = 205,
     .minimum = 10,
     .maximum = 1000,
     .form = StoredForm::Limited,
     .field = &settings.HUD.Width1000,
     .meaning = "Panel width, in thousandths of the screen width."},
    {.section = "HUD",
     .key = "Height1000",
     .defaultValue = 14,
     .minimum = 2,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.HUD.Height1000,
     .meaning = "Height of one bar, in thousandths of the screen height."},
    {.section = "HUD",
     .key = "Gap1000",
     .defaultValue = 20,
     .minimum = 2,
     .maximum = 100,
     .form = StoredForm::Limited,
     .field = &settings.HUD.Gap1000,
     .meaning = "Step from one bar to the next, in thousandths of the screen height."},
    {.section = "HUD",
     .key = "Alpha",
     .defaultValue = 220,
     .minimum = 0,
     .maximum = 255,
     .form = StoredForm::Limited,
     .field = &settings.HUD.Alpha,
     .meaning = "Opacity of the bars' fill, 0 (clear) to 255 (solid)."},
    {.section = "HUD",
     .key = "ShowLabels",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.HUD.ShowLabels,
     .meaning = "Draw the bar labels."},
    {.section = "HUD",
     .key = "LabelPanelPercent",
     .defaultValue = 42,
     .minimum = 18,
     .maximum = 60,
     .form = StoredForm::Limited,
     .field = &settings.HUD.LabelPanelPercent,
     .meaning = "Share of the panel width given to the labels, in percent."},
    {.section = "HUD",
     .key = "LabelAlpha",
     .defaultValue = 245,
     .minimum = 0,
     .maximum = 255,
     .form = StoredForm::Limited,
     .field = &settings.HUD.LabelAlpha,
     .meaning = "Opacity of the labels, 0 to 255."},
    // [Save]
    {.section = "Save",
     .key = "PersistentStats",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Save.PersistentStats,
     .meaning = "Keep the meters and health in Fenmarrow.save across game restarts."},
    {.section = "Save",
     .key = "AutoSaveSeconds",
     .defaultValue = 30,
     .minimum = 5,
     .maximum = 3600,
     .form = StoredForm::Limited,
     .field = &settings.Save.AutoSaveSeconds,
     .meaning = "Interval of the automatic save, in seconds."},
    // [Debug]
    {.section = "Debug",
     .key = "WriteLog",
     .defaultValue = 1,
     .form = StoredForm::Flag,
     .field = &settings.Debug.WriteLog,
     .meaning = "Append events to Fenmarrow.log."},
    // [General]
    {.section = "General",
     .key = "ConfigVersion",
     .defaultValue = 0,
     .form = StoredForm::None,
     .meaning =
         "Layout version of the file; the plug-in updates older files and sets 15. Do not edit."},
};

// The meaning of an action's trigger key and button, made from its purpose: "Key to bite
// (virtual-key code); 0: no key." The texts live here, in fixed buffers, for the rows to
// point at.
constexpr int kMeaningCapacity = 128;

struct ActionMeanings {
    char key[kActionCount][kMeaningCapacity];
    char button[kActionCount][kMeaningCapacity];
};

// Joins three texts into a buffer of kMeaningCapacity bytes, appending while the buffer
// holds fewer than kMeaningCapacity - 1 characters; always zero-terminated.
constexpr void JoinBounded(char* out, const char* first, const char* second, const char* third) {
    int length = 0;
    for (const char* text : {first, second, third}) {
        for (; *text != '\0' && length < kMeaningCapacity - 1; ++text) out[length++] = *text;
    }
    out[length] = '\0';
}

constexpr ActionMeanings MakeActionMeanings() {
    ActionMeanings meanings{};
    for (int i = 0; i < kActionCount; ++i) {
        JoinBounded(meanings.key[i], "Key to ", kActions[i].purpose,
                    " (virtual-key code); 0: no key.");
        JoinBounded(meanings.button[i], "Button to ", kActions[i].purpose,
                    " (a controller name or control number); NONE: no button.");
    }
    return meanings;
}

constexpr ActionMeanings kActionMeanings = MakeActionMeanings();

// No meaning was cut: a cut one fills its buffer to the last character.
constexpr bool EveryMeaningWhole() {
    for (int i = 0; i < kActionCount; ++i) {
        if (kActionMeanings.key[i][kMeaningCapacity - 2] != '\0' ||
            kActionMeanings.button[i][kMeaningCapacity - 2] != '\0')
            return false;
    }
    return true;
}
static_assert(EveryMeaningWhole(), "an action's purpose is too long for kMeaningCapacity");

struct SettingTable {
    SettingRow rows[kSettingRowCount];
};

// Every key of Fenmarrow.ini in reading order: first the bindings, in the order
// LoadBindings reads them (the nine keyboard sections, Controller.Enabled, the nine
// controller sections), made from the action table; then the section rows.
constexpr SettingTable MakeSettingTable() {
    SettingTable table{};
    int n = 0;
    // Keyboard bindings: virtual-key codes.
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& action = kActions[i];
        table.rows[n++] = {.section = action.keySection,
                           .key = "Hold",
                           .defaultValue = action.defaultKeyHold,
                           .minimum = 0,
                           .maximum = 255,
                           .form = StoredForm::KeyCode,
                           .keyField = &action.key->Hold,
                           .meaning =
                               "Modifier key that must already be down when Press goes down "
                               "(virtual-key code); 0: none."};
        table.rows[n++] = {.section = action.keySection,
                           .key = "Press",
                           .defaultValue = action.defaultKeyPress,
                           .minimum = 0,
                           .maximum = 255,
                           .form = StoredForm::KeyCode,
                           .keyField = &action.key->Press,
                           .meaning = kActionMeanings.key[i]};
    }
    table.rows[n++] = {
        .section = "Controller",
        .key = "Enabled",
        .defaultValue = 1,
        .form = StoredForm::Flag,
        .field = &settings.Controller.Enabled,
        .meaning =
            "Controller bindings are read from the pad; 0 turns every controller binding off."};
    // Controller bindings: button names (Hold, Press) and control groups, read together by
    // ReadPadBinding into the binding the Hold row points to.
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& action = kActions[i];
        table.rows[n++] = {.section = action.padSection,
                           .key = "Hold",
                           .defaultText = action.defaultPadHold,
                           .form = StoredForm::ControlName,
                           .padField = action.pad,
                           .meaning =
                               "Modifier button that must be held when Press is pressed (a "
                               "controller name or control number); NONE: none."};
        table.rows[n++] = {.section = action.padSection,
                           .key = "Press",
                           .defaultText = action.defaultPadPress,
                           .form = StoredForm::ControlName,
                           .meaning = kActionMeanings.button[i]};
        table.rows[n++] = {.section = action.padSection,
                           .key = "HoldGroup",
                           .defaultValue = action.defaultHoldGroup,
                           .minimum = 0,
                           .maximum = 6,
                           .form = StoredForm::ControlGroup,
                           .meaning = "Control group of the Hold button."};
        table.rows[n++] = {.section = action.padSection,
                           .key = "PressGroup",
                           .defaultValue = action.defaultPressGroup,
                           .minimum = 0,
                           .maximum = 6,
                           .form = StoredForm::ControlGroup,
                           .meaning = "Control group of the Press button."};
    }
    for (const SettingRow& row : kSectionRows) table.rows[n++] = row;
    return table;
}

constexpr SettingTable kSettingTable = MakeSettingTable();

constexpr bool SameText(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return a == b;
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool IsBindingForm(StoredForm form) {
    return form == StoredForm::KeyCode || form == StoredForm::ControlName ||
           form == StoredForm::ControlGroup;
}

// Every row has its section and key: a section row count above the rows written leaves
// empty rows at the end, whose null names every lookup would read.
constexpr bool EveryRowNamed() {
    for (const SettingRow& row : kSettingTable.rows) {
        if (row.section == nullptr || row.key == nullptr) return false;
    }
    return true;
}

// LoadBindings reads the rows before kBindingRowCount and LoadSettings the others, which
// skips a binding row: the bindings and Controller.Enabled come first and nowhere else, and
// each Hold row carrying a controller binding has its section's Press row right after it.
constexpr bool BindingRowsComeFirst() {
    for (int i = 0; i < kSettingRowCount; ++i) {
        const SettingRow& row = kSettingTable.rows[i];
        // Names, not field addresses: the sanitizer builds do not fold address tests.
        const bool binding = IsBindingForm(row.form) ||
                             (SameText(row.section, "Controller") && SameText(row.key, "Enabled"));
        if (binding != (i < kBindingRowCount)) return false;
        if (row.form == StoredForm::ControlName && SameText(row.key, "Hold") &&
            (i + 1 >= kBindingRowCount ||
             !SameText(kSettingTable.rows[i + 1].section, row.section) ||
             !SameText(kSettingTable.rows[i + 1].key, "Press")))
            return false;
    }
    return true;
}

static_assert(EveryRowNamed(), "kSectionRowCount is more than the section rows written");
static_assert(BindingRowsComeFirst(),
              "kBindingRowCount must end the bindings and Controller.Enabled, which come first");

}  // namespace

const SettingRow (&kSettingRows)[kSettingRowCount] = kSettingTable.rows;

// ---------------------------------------------------------------------------
// Looks a row up by its exact section and key names; null when there is none.
const SettingRow* FindSettingRow(const char* section, const char* key) {
    for (const SettingRow& row : kSettingRows) {
        if (std::strcmp(row.section, section) == 0 && std::strcmp(row.key, key) == 0) return &row;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The value kept in settings for a value read from the file: flags become 0
// or 1, limited values go to the nearer limit, need amounts are then scaled to
// hundredths. None and ControlName rows keep the value unchanged.
int32_t StoredValue(const SettingRow& row, int32_t fileValue) {
    switch (row.form) {
        case StoredForm::Flag:
            return fileValue > 0 ? 1 : 0;
        case StoredForm::Limited:
        case StoredForm::KeyCode:
        case StoredForm::ControlGroup:
        case StoredForm::NeedAmount: {
            int32_t value = fileValue;
            if (value < row.minimum) value = row.minimum;
            if (value > row.maximum) value = row.maximum;
            return row.form == StoredForm::NeedAmount ? value * 100 : value;
        }
        case StoredForm::None:
        case StoredForm::ControlName:
            break;
    }
    return fileValue;
}
